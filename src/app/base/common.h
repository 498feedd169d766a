#pragma once

// The general functions of `client::common`: numbers, texts and tables. Helpers that would need settings, a language
// table, pages, quality frames, a message flow or packets, which this game does not have (such as `getLanguageString`,
// `showResInfo`, `sendPacket` or `popRewardString`), are not provided; docs/spare-pieces.md lists them.
#include "app/base/common/DeepCopy.h"
#include "app/base/common/Tables.h"
#include "app/base/common/Texts.h"
