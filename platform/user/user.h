#pragma once
// The windowing layer in one include: windows, procedures, messages, the
// event loop and timers, painting and the screen, input, the boundary,
// answers, menus and the tooltip class.
#include "platform/user/answers.h"
#include "platform/user/clock.h"
#include "platform/user/event_loop.h"
#include "platform/user/guard.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/reset.h"
#include "platform/user/screen.h"
#include "platform/user/tooltip.h"
#include "platform/user/types.h"
#include "platform/user/window.h"
#include "platform/user/window_proc.h"
