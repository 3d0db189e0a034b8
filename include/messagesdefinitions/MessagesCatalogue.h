#pragma once

// Every message of the game and of the shared layers it speaks.
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/PopupMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/SettingsMessages.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "messagesdefinitions/TutorialMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
