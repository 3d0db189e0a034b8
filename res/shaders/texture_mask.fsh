// A shape cut from its texture that only writes depth: fragments where the texture is less than
// half opaque are dropped, the others are drawn fully transparent, so the shape leaves the colour
// below as it is and keeps what is drawn behind it later (the tutorial's darkening) off its area.
uniform sampler2D u_texture;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    if (texture2D(u_texture, v_texCoord).a < 0.5)
    {
        discard;
    }
    gl_FragColor = vec4(v_color.rgb, 0.0);
}
