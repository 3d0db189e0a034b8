#pragma once

// The platform a build runs on. Values 0 and 1 are the GL ES devices that check the compressed
// texture extensions; 0, 1 and 5 compile shaders as GL ES (precision qualifiers kept), the others
// as desktop GL. This host reports 0.
enum EPlatform : int
{
    EPlatform_Ios = 0,
    EPlatform_Android = 1,
    EPlatform_Osx = 2,
    EPlatform_Windows = 3,
    EPlatform_Linux = 4,
    EPlatform_EmbeddedGles = 5
};
