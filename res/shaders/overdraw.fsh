// Every fragment adds the material colour, so with additive blending the brightness of a pixel
// shows how many times it was drawn.
uniform lowp vec4 u_color4;

void main()
{
    gl_FragColor = u_color4;
}
