// An avatar picture cut to a circle inside a gold ring, both inscribed in its quad (by the mask
// coordinates, as "OstrelAvatarRound"), with soft edges; the vertex colour tints the picture and
// fades both.
uniform sampler2D u_texture;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_maskCoord;

void main()
{
    mediump float radius = length(v_maskCoord * 2.0 - 1.0);
    // The picture fills the inner 88 % of the radius, the ring the rest up to 98 %.
    mediump float picture = clamp((0.88 - radius) * 64.0, 0.0, 1.0);
    mediump float disc = clamp((0.98 - radius) * 64.0, 0.0, 1.0);
    lowp vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
    // The ring is lighter at its top, as the screens' other gold rims.
    lowp vec3 gold = vec3(1.0, 0.78, 0.22) * (1.15 - 0.3 * v_maskCoord.y);
    lowp vec3 rgb = mix(gold, colour.rgb, picture);
    gl_FragColor = vec4(rgb, disc * mix(v_color.a, colour.a, picture));
}
