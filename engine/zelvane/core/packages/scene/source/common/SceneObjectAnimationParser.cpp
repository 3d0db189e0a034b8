/*
 * Fills a scene object animation and its clock from the attributes of an XML element, replacing
 * missing or unusable values, and starts it if asked.
 */
#include "core/SceneObjectAnimationParser.h"

#include "core/CSceneObjectAnimation.h"
#include "core/CXmlNode.h"

#include <cmath>

namespace
{
// A value that is negative or not a number becomes 0.
float NotNegative(float value)
{
    // NaN fails the comparison and so becomes 0, while positive infinity passes through.
    return value >= 0.0f ? value : 0.0f;
}
} // namespace

void SceneObjectAnimationParser::ParseAndValidateAnimationParameters(const Xml::CXmlNode& element,
                                                                     CSceneObjectAnimation& animation)
{
    CAnimation& clock = animation.GetAnimation();
    const Xml::CXmlAttribute direction = element.FindAttribute("direction");
    clock.SetReverse(direction.CompareValue("backwards"));
    int loops = element.GetAttributeInt("loopCount", -1);
    // -1 is both default and floor: -5 becomes -1, 0 and 3 stay.
    clock.SetLoopCount(loops < -1 ? -1 : loops);
    animation.SetWeight(element.GetAttributeFloat("weight", 1.0f));
    float speed = element.GetAttributeFloat("speed", 1.0f);
    // Infinity and NaN give 1, but a finite -2 gives 0.
    clock.SetSpeed(std::isfinite(speed) ? NotNegative(speed) : 1.0f);
    animation.SetLayer(element.GetAttributeInt("layer", 0));
    animation.SetStartTime(NotNegative(element.GetAttributeFloat("startTime", 0.0f)));
    animation.SetStartTimeRandomOffset(NotNegative(element.GetAttributeFloat("startTimeRandomOffset", 0.0f)));
    animation.SetStartDelay(NotNegative(element.GetAttributeFloat("startDelay", 0.0f)));
    animation.SetStartDelayRandomOffset(
        NotNegative(element.GetAttributeFloat("startDelayRandomOffset", 0.0f)));
    // Needs the clock's length already set. With length 2, a start of 1.5 plus offset 1 makes 2.5,
    // so the start becomes 2.
    if (clock.GetLength() < animation.GetStartTime() + animation.GetStartTimeRandomOffset())
    {
        animation.SetStartTime(clock.GetLength());
        animation.SetStartTimeRandomOffset(0.0f);
    }
    if (element.GetAttributeBool("play", false))
    {
        // Comes last, once the values above are in place.
        animation.Start();
    }
}
