#pragma once

class CSceneObjectAnimation;
namespace Xml
{
class CXmlNode;
}

namespace SceneObjectAnimationParser
{
// Reads the playback attributes of an animation element into the instance ("direction",
// "loopCount", "weight", "speed", "layer", "startTime", "startTimeRandomOffset", "startDelay",
// "startDelayRandomOffset", "play"), correcting values out of range, and starts it when "play" is
// true.
void ParseAndValidateAnimationParameters(const Xml::CXmlNode& element, CSceneObjectAnimation& animation);
} // namespace SceneObjectAnimationParser
