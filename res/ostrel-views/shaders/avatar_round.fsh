// An avatar picture cut to the circle inscribed in its quad (by the mask coordinates, so the cut
// follows the quad and not the picture's place in its atlas), with a soft edge; the vertex colour
// tints and fades it. A mesh without mask coordinates takes (0.5, 0.5) and shows whole.
uniform sampler2D u_texture;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_maskCoord;

void main()
{
    mediump vec2 fromCentre = v_maskCoord * 2.0 - 1.0;
    mediump float inside = clamp((1.0 - length(fromCentre)) * 64.0, 0.0, 1.0);
    lowp vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
    gl_FragColor = vec4(colour.rgb, colour.a * inside);
}
