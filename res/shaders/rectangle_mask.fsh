// Fragments outside the window of texture coordinates are dropped.
#ifdef GL_ES
precision highp float;
#endif
uniform sampler2D u_texture;

varying lowp vec4 v_color;
varying highp vec4 v_window;
varying highp vec2 v_texCoord;

void main()
{
    if (v_texCoord.x < v_window.x || v_texCoord.y < v_window.y || v_texCoord.x > v_window.z ||
        v_texCoord.y > v_window.w)
    {
        discard;
    }
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
