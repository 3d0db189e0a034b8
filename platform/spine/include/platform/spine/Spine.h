#pragma once

// The whole runtime: attachments, skeleton data, animations, skeleton instances and the JSON reader.
#include "platform/spine/SpineAnimation.h"
#include "platform/spine/SpineAttachments.h"
#include "platform/spine/SpineSkeleton.h"
#include "platform/spine/SpineSkeletonData.h"
#include "platform/spine/SpineSkeletonJson.h"
