// The glyph page holds the share of the fill in red and the coverage of fill and outline in alpha.
uniform sampler2D u_texture;

varying lowp vec4 v_color;
varying lowp vec4 v_color2;
varying mediump vec2 v_texCoord;

void main()
{
    lowp vec4 glyph = texture2D(u_texture, v_texCoord);
    lowp vec4 colour = mix(v_color2, v_color, glyph.r);
    gl_FragColor = vec4(colour.rgb, colour.a * glyph.a);
}
