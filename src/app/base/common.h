#pragma once

// The general functions of `client::common`.
#include "app/base/common/DeepCopy.h"
#include "app/base/common/Tables.h"
#include "app/base/common/Texts.h"
