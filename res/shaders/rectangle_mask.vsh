// A texture tinted by the vertex colour, shown only inside a window of its texture coordinates:
// "Colors2" holds the window (minimum u, minimum v, maximum u, maximum v).
#ifdef GL_ES
precision highp float;
#endif
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec4 a_color2;
attribute vec2 a_texCoord;

uniform mat4 u_modelViewProjectionMatrix;

varying lowp vec4 v_color;
varying highp vec4 v_window;
varying highp vec2 v_texCoord;

void main()
{
    v_color = a_color;
    v_window = a_color2;
    v_texCoord = a_texCoord;
    gl_Position = u_modelViewProjectionMatrix * a_position;
}
