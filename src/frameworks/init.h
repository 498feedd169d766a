#pragma once

#include "frameworks/global/Animation.h"
#include "frameworks/global/Coroutine.h"
#include "frameworks/global/Data.h"
#include "frameworks/global/GameStorage.h"
#include "frameworks/global/LoadDelay.h"
#include "frameworks/global/Property.h"
#include "frameworks/global/Timer.h"
#include "frameworks/global/Utils.h"
#include "frameworks/ui/Alert.h"
#include "frameworks/ui/Block.h"
#include "frameworks/ui/Button.h"
#include "frameworks/ui/EditorBox.h"
#include "frameworks/ui/RichText.h"
#include "frameworks/ui/ScreenLog.h"
#include "frameworks/ui/TabButton.h"

/// The framework under its published names. `GUIRichText`, `GProperty`, `GTimer` and `GLoadDelay` come with their own
/// headers.
namespace frameworks {

using GUIButton = Button;
using GUIEditor = EditorBox;
using GUIBlock = Block;
using GUIAlert = Alert;
using GUITabButton = TabButton;
using GUIScreenLog = ScreenLog;
using GCoroutine = Coroutine;
using GData = Data;

extern Utils GUtils;
extern GameStorage GStorage;
extern Animation GAnimation;

/// Registers the components and makes the three single objects afresh. A game runs it before anything else is made.
void init();

} // namespace frameworks
