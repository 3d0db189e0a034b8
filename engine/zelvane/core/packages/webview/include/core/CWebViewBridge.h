#pragma once

#include "core/CString.h"
#include "core/CVector.h"

// The protocol between the game and the pages of its web views, and the rules that place them.
class CWebViewBridge
{
public:
    // A message a page sent by navigating to a "zelvane" URL.
    struct SMessage
    {
        CString mNamespace;
        CString mMessage; // null when the URL has no path
        CVector<CString> mParameters;
    };

    // text made safe for a script: each backslash doubled, each "'" preceded by a backslash, each
    // newline, tab, carriage return and backspace written as \n, \t, \r and \b, all in single
    // quotes. A null text gives ''.
    static CString MakeScriptSafe(const char* text);
    // "Zelvane.onWebViewMessage('<namespace>', '<message>', '<parameter>', ...);"
    static CString BuildScript(const char* nameSpace, const char* message, const CVector<CString>& parameters);

    // Whether the URL's scheme is exactly "zelvane".
    static bool IsBridgeUrl(const char* url);
    // Decodes a bridge URL: the namespace is the host; the path without its leading "/" is split
    // at "/" and each piece decoded ("+" becomes a space, then percent escapes are undone); the
    // message is the first piece and the parameters the rest. False for a URL that does not parse
    // or is no bridge URL.
    static bool DecodeMessage(const char* url, SMessage& out);

    // The address to load for a page: a text beginning with "http://" or "https://" (any case) as
    // it is; otherwise, when the URL's path names a file of the bundle under "res_output/", that
    // file's URL followed by "?" and the query when there is one; otherwise the text as it is. A
    // path that is absolute or has a ".." segment is never looked up.
    static CString GetFileUrlIfExists(const char* text);

    struct SFrame
    {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The embedded page's frame for fractions of a parent of width by height points in the
    // platform's device orientation: in the landscape orientations (3, 4) width and height are
    // exchanged when the width is the smaller, in the others when it is not; each side rounds to a
    // whole point and a width or height of 0 becomes 1.
    static SFrame ComputeEmbeddedFrame(float x, float y, float w, float h, int width, int height, int orientation);
};
