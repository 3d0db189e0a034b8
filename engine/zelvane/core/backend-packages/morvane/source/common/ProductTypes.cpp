/*
 * Translates numeric ids into fixed strings and enum values by means of constant tables and one
 * switch. Item lookups go through Row, which picks one of two tables from the id's range and turns
 * the id into an index; the two public item getters then read one column each and replace a
 * missing row or a null column with an empty string. Sign-in sources index a separate table of
 * network numbers, and virtual currencies are matched case by case. Nothing here allocates or
 * changes state, so the functions can be called in any order, and the returned strings are
 * literals that the caller must not free.
 */
#include "morvane/ProductTypes.h"

namespace Morvane
{
namespace
{
// One table entry, shared by the product and the generic table so that Row can return either
// through the same pointer type. An entry does not store its id: the id follows from its position
// alone, which is why the gaps in the numbering have to be filled with placeholder entries. In
// both tables the two fields are either both set or both null.
struct SItemRow
{
    // Null in a placeholder entry; getNameFromItemType checks for this before it returns the
    // pointer. Product ids with the _Mobile suffix have entries of their own, so the suffix is
    // part of the stored name and is not added at lookup.
    const char* mName;
    // Null in a placeholder entry, but the text "none" in entries such as 9201 or 9300. These are
    // different results: "none" is an ordinary string that reaches the caller as it stands, while
    // null is replaced by the getter.
    const char* mCategory;
};

// The rows of this product, by id - 9000; ids without a row hold nulls.
constexpr int kProductFirstId = 9000;
// Inclusive upper end: it sizes the table below as 9465 - 9000 + 1 = 466 entries and also bounds
// the lookup in Row. To append id 9466, raise this constant and add the entry together. Too many
// entries fail to compile, but too few do not: the array is filled up with nulls at the end, and
// every entry after a dropped line answers for the id before its own. The trailing id comments are
// not checked by anything, so keep them in step by hand.
constexpr int kProductLastId = 9465;
const SItemRow kProductRows[kProductLastId - kProductFirstId + 1] = {
    {"QuarroxHardCurrency", "quarroxCurrency"}, // 9000
    {"QuarroxHardCurrencyPackageTier1", "quarroxCurrencyPackage"}, // 9001
    {"QuarroxHardCurrencyPackageTier2", "quarroxCurrencyPackage"}, // 9002
    {"QuarroxHardCurrencyPackageTier3", "quarroxCurrencyPackage"}, // 9003
    {"QuarroxHardCurrencyPackageTier4", "quarroxCurrencyPackage"}, // 9004
    {"QuarroxHardCurrencyPackageTier5", "quarroxCurrencyPackage"}, // 9005
    {"QuarroxHardCurrencyPackageTier6", "quarroxCurrencyPackage"}, // 9006
    {nullptr, nullptr}, // 9007
    {nullptr, nullptr}, // 9008
    {nullptr, nullptr}, // 9009
    {nullptr, nullptr}, // 9010
    {"QuarroxQuantifiedHardCurrency", "quarroxCurrencyPackage"}, // 9011
    {nullptr, nullptr}, // 9012
    {nullptr, nullptr}, // 9013
    {nullptr, nullptr}, // 9014
    {nullptr, nullptr}, // 9015
    {nullptr, nullptr}, // 9016
    {nullptr, nullptr}, // 9017
    {nullptr, nullptr}, // 9018
    {nullptr, nullptr}, // 9019
    {nullptr, nullptr}, // 9020
    {nullptr, nullptr}, // 9021
    {nullptr, nullptr}, // 9022
    {nullptr, nullptr}, // 9023
    {nullptr, nullptr}, // 9024
    {nullptr, nullptr}, // 9025
    {nullptr, nullptr}, // 9026
    {nullptr, nullptr}, // 9027
    {nullptr, nullptr}, // 9028
    {nullptr, nullptr}, // 9029
    {nullptr, nullptr}, // 9030
    {nullptr, nullptr}, // 9031
    {nullptr, nullptr}, // 9032
    {nullptr, nullptr}, // 9033
    {nullptr, nullptr}, // 9034
    {nullptr, nullptr}, // 9035
    {nullptr, nullptr}, // 9036
    {nullptr, nullptr}, // 9037
    {nullptr, nullptr}, // 9038
    {nullptr, nullptr}, // 9039
    {nullptr, nullptr}, // 9040
    {nullptr, nullptr}, // 9041
    {nullptr, nullptr}, // 9042
    {nullptr, nullptr}, // 9043
    {nullptr, nullptr}, // 9044
    {nullptr, nullptr}, // 9045
    {nullptr, nullptr}, // 9046
    {nullptr, nullptr}, // 9047
    {nullptr, nullptr}, // 9048
    {nullptr, nullptr}, // 9049
    {"QuarroxHardCurrency_Mobile", "quarroxCurrency"}, // 9050
    {"QuarroxHardCurrencyPackageTier1_Mobile", "quarroxCurrencyPackage"}, // 9051
    {"QuarroxHardCurrencyPackageTier2_Mobile", "quarroxCurrencyPackage"}, // 9052
    {"QuarroxHardCurrencyPackageTier3_Mobile", "quarroxCurrencyPackage"}, // 9053
    {"QuarroxHardCurrencyPackageTier4_Mobile", "quarroxCurrencyPackage"}, // 9054
    {"QuarroxHardCurrencyPackageTier5_Mobile", "quarroxCurrencyPackage"}, // 9055
    {"QuarroxHardCurrencyPackageTier6_Mobile", "quarroxCurrencyPackage"}, // 9056
    {"QuarroxHardCurrencyPackageTier1Discounted_Mobile", "quarroxCurrencyPackage"}, // 9057
    {"QuarroxHardCurrencyPackageTier2Discounted_Mobile", "quarroxCurrencyPackage"}, // 9058
    {"QuarroxHardCurrencyPackageTier3Discounted_Mobile", "quarroxCurrencyPackage"}, // 9059
    {"QuarroxHardCurrencyPackageTier4Discounted_Mobile", "quarroxCurrencyPackage"}, // 9060
    {"QuarroxHardCurrencyPackageTier5Discounted_Mobile", "quarroxCurrencyPackage"}, // 9061
    {"QuarroxHardCurrencyPackageTier6Discounted_Mobile", "quarroxCurrencyPackage"}, // 9062
    {nullptr, nullptr}, // 9063
    {nullptr, nullptr}, // 9064
    {nullptr, nullptr}, // 9065
    {nullptr, nullptr}, // 9066
    {nullptr, nullptr}, // 9067
    {nullptr, nullptr}, // 9068
    {nullptr, nullptr}, // 9069
    {nullptr, nullptr}, // 9070
    {nullptr, nullptr}, // 9071
    {nullptr, nullptr}, // 9072
    {nullptr, nullptr}, // 9073
    {nullptr, nullptr}, // 9074
    {nullptr, nullptr}, // 9075
    {nullptr, nullptr}, // 9076
    {nullptr, nullptr}, // 9077
    {nullptr, nullptr}, // 9078
    {nullptr, nullptr}, // 9079
    {nullptr, nullptr}, // 9080
    {nullptr, nullptr}, // 9081
    {nullptr, nullptr}, // 9082
    {nullptr, nullptr}, // 9083
    {nullptr, nullptr}, // 9084
    {nullptr, nullptr}, // 9085
    {nullptr, nullptr}, // 9086
    {nullptr, nullptr}, // 9087
    {nullptr, nullptr}, // 9088
    {nullptr, nullptr}, // 9089
    {nullptr, nullptr}, // 9090
    {nullptr, nullptr}, // 9091
    {nullptr, nullptr}, // 9092
    {nullptr, nullptr}, // 9093
    {nullptr, nullptr}, // 9094
    {nullptr, nullptr}, // 9095
    {nullptr, nullptr}, // 9096
    {nullptr, nullptr}, // 9097
    {nullptr, nullptr}, // 9098
    {nullptr, nullptr}, // 9099
    {"QuarroxBoosterExtraMovesPreGame", "quarroxBooster"}, // 9100
    {"QuarroxBoosterExtraMoves", "quarroxBooster"}, // 9101
    {"QuarroxBoosterShovel", "quarroxBooster"}, // 9102
    {"QuarroxBoosterTwoExtraMovesPreGame", "quarroxBooster"}, // 9103
    {"QuarroxBoosterFourWayLineBlast", "quarroxBooster"}, // 9104
    {"QuarroxBoosterColourBomb", "quarroxBooster"}, // 9105
    {"QuarroxBoosterExtraMovesPostGame", "quarroxBooster"}, // 9106
    {"QuarroxBoosterFourWayLineBlastPreGame", "quarroxBooster"}, // 9107
    {"QuarroxBoosterColourBombPreGame", "quarroxBooster"}, // 9108
    {"QuarroxBoosterDynamite", "quarroxBooster"}, // 9109
    {"QuarroxBoosterOrbPreGame", "quarroxBooster"}, // 9110
    {"QuarroxBoosterExtraRescuablesPostGame", "quarroxBooster"}, // 9111
    {"QuarroxBoosterExtraCollectablesPostGame", "quarroxBooster"}, // 9112
    {"QuarroxBoosterNitroglycerinWaterPreGame", "quarroxBooster"}, // 9113
    {"QuarroxBoosterTimeEventExtra15Secs", "quarroxBooster"}, // 9114
    {"QuarroxBoosterTimeEventExtra10Secs", "quarroxBooster"}, // 9115
    {"QuarroxBoosterTimeEventExtra5Secs", "quarroxBooster"}, // 9116
    {nullptr, nullptr}, // 9117
    {nullptr, nullptr}, // 9118
    {nullptr, nullptr}, // 9119
    {nullptr, nullptr}, // 9120
    {nullptr, nullptr}, // 9121
    {nullptr, nullptr}, // 9122
    {nullptr, nullptr}, // 9123
    {nullptr, nullptr}, // 9124
    {nullptr, nullptr}, // 9125
    {nullptr, nullptr}, // 9126
    {nullptr, nullptr}, // 9127
    {nullptr, nullptr}, // 9128
    {nullptr, nullptr}, // 9129
    {nullptr, nullptr}, // 9130
    {nullptr, nullptr}, // 9131
    {nullptr, nullptr}, // 9132
    {nullptr, nullptr}, // 9133
    {nullptr, nullptr}, // 9134
    {nullptr, nullptr}, // 9135
    {nullptr, nullptr}, // 9136
    {nullptr, nullptr}, // 9137
    {nullptr, nullptr}, // 9138
    {nullptr, nullptr}, // 9139
    {nullptr, nullptr}, // 9140
    {nullptr, nullptr}, // 9141
    {nullptr, nullptr}, // 9142
    {nullptr, nullptr}, // 9143
    {nullptr, nullptr}, // 9144
    {nullptr, nullptr}, // 9145
    {nullptr, nullptr}, // 9146
    {nullptr, nullptr}, // 9147
    {nullptr, nullptr}, // 9148
    {nullptr, nullptr}, // 9149
    {"QuarroxBoosterExtraMovesPreGame_Mobile", "quarroxBooster"}, // 9150
    {"QuarroxBoosterExtraMoves_Mobile", "quarroxBooster"}, // 9151
    {"QuarroxBoosterShovel_Mobile", "quarroxBooster"}, // 9152
    {"QuarroxBoosterTwoExtraMovesPreGame_Mobile", "quarroxBooster"}, // 9153
    {"QuarroxBoosterFourWayLineBlast_Mobile", "quarroxBooster"}, // 9154
    {"QuarroxBoosterColourBomb_Mobile", "quarroxBooster"}, // 9155
    {"QuarroxBoosterExtraMovesPostGame_Mobile", "quarroxBooster"}, // 9156
    {"QuarroxBoosterFourWayLineBlastPreGame_Mobile", "quarroxBooster"}, // 9157
    {"QuarroxBoosterColourBombPreGame_Mobile", "quarroxBooster"}, // 9158
    {"QuarroxBoosterDynamite_Mobile", "quarroxBooster"}, // 9159
    {"QuarroxBoosterOrbPreGame_Mobile", "quarroxBooster"}, // 9160
    {"QuarroxBoosterExtraRescuablesPostGame_Mobile", "quarroxBooster"}, // 9161
    {"QuarroxBoosterExtraCollectablesPostGame_Mobile", "quarroxBooster"}, // 9162
    {"QuarroxBoosterNitroglycerinWaterPreGame_Mobile", "quarroxBooster"}, // 9163
    {nullptr, nullptr}, // 9164
    {nullptr, nullptr}, // 9165
    {nullptr, nullptr}, // 9166
    {nullptr, nullptr}, // 9167
    {nullptr, nullptr}, // 9168
    {nullptr, nullptr}, // 9169
    {nullptr, nullptr}, // 9170
    {nullptr, nullptr}, // 9171
    {nullptr, nullptr}, // 9172
    {nullptr, nullptr}, // 9173
    {nullptr, nullptr}, // 9174
    {nullptr, nullptr}, // 9175
    {nullptr, nullptr}, // 9176
    {nullptr, nullptr}, // 9177
    {nullptr, nullptr}, // 9178
    {nullptr, nullptr}, // 9179
    {nullptr, nullptr}, // 9180
    {nullptr, nullptr}, // 9181
    {nullptr, nullptr}, // 9182
    {nullptr, nullptr}, // 9183
    {nullptr, nullptr}, // 9184
    {nullptr, nullptr}, // 9185
    {nullptr, nullptr}, // 9186
    {nullptr, nullptr}, // 9187
    {nullptr, nullptr}, // 9188
    {nullptr, nullptr}, // 9189
    {nullptr, nullptr}, // 9190
    {nullptr, nullptr}, // 9191
    {nullptr, nullptr}, // 9192
    {nullptr, nullptr}, // 9193
    {nullptr, nullptr}, // 9194
    {nullptr, nullptr}, // 9195
    {nullptr, nullptr}, // 9196
    {nullptr, nullptr}, // 9197
    {nullptr, nullptr}, // 9198
    {nullptr, nullptr}, // 9199
    {"QuarroxFullLife", "quarroxLife"}, // 9200
    {"QuarroxOneLife", "none"}, // 9201
    {nullptr, nullptr}, // 9202
    {nullptr, nullptr}, // 9203
    {nullptr, nullptr}, // 9204
    {nullptr, nullptr}, // 9205
    {nullptr, nullptr}, // 9206
    {nullptr, nullptr}, // 9207
    {nullptr, nullptr}, // 9208
    {nullptr, nullptr}, // 9209
    {nullptr, nullptr}, // 9210
    {nullptr, nullptr}, // 9211
    {nullptr, nullptr}, // 9212
    {nullptr, nullptr}, // 9213
    {nullptr, nullptr}, // 9214
    {nullptr, nullptr}, // 9215
    {nullptr, nullptr}, // 9216
    {nullptr, nullptr}, // 9217
    {nullptr, nullptr}, // 9218
    {nullptr, nullptr}, // 9219
    {nullptr, nullptr}, // 9220
    {nullptr, nullptr}, // 9221
    {nullptr, nullptr}, // 9222
    {nullptr, nullptr}, // 9223
    {nullptr, nullptr}, // 9224
    {nullptr, nullptr}, // 9225
    {nullptr, nullptr}, // 9226
    {nullptr, nullptr}, // 9227
    {nullptr, nullptr}, // 9228
    {nullptr, nullptr}, // 9229
    {nullptr, nullptr}, // 9230
    {nullptr, nullptr}, // 9231
    {nullptr, nullptr}, // 9232
    {nullptr, nullptr}, // 9233
    {nullptr, nullptr}, // 9234
    {nullptr, nullptr}, // 9235
    {nullptr, nullptr}, // 9236
    {nullptr, nullptr}, // 9237
    {nullptr, nullptr}, // 9238
    {nullptr, nullptr}, // 9239
    {nullptr, nullptr}, // 9240
    {nullptr, nullptr}, // 9241
    {nullptr, nullptr}, // 9242
    {nullptr, nullptr}, // 9243
    {nullptr, nullptr}, // 9244
    {nullptr, nullptr}, // 9245
    {nullptr, nullptr}, // 9246
    {nullptr, nullptr}, // 9247
    {nullptr, nullptr}, // 9248
    {nullptr, nullptr}, // 9249
    {"QuarroxFullLife_Mobile", "quarroxLife"}, // 9250
    {"QuarroxOneLife_Mobile", "none"}, // 9251
    {nullptr, nullptr}, // 9252
    {nullptr, nullptr}, // 9253
    {nullptr, nullptr}, // 9254
    {nullptr, nullptr}, // 9255
    {nullptr, nullptr}, // 9256
    {nullptr, nullptr}, // 9257
    {nullptr, nullptr}, // 9258
    {nullptr, nullptr}, // 9259
    {nullptr, nullptr}, // 9260
    {nullptr, nullptr}, // 9261
    {nullptr, nullptr}, // 9262
    {nullptr, nullptr}, // 9263
    {nullptr, nullptr}, // 9264
    {nullptr, nullptr}, // 9265
    {nullptr, nullptr}, // 9266
    {nullptr, nullptr}, // 9267
    {nullptr, nullptr}, // 9268
    {nullptr, nullptr}, // 9269
    {nullptr, nullptr}, // 9270
    {nullptr, nullptr}, // 9271
    {nullptr, nullptr}, // 9272
    {nullptr, nullptr}, // 9273
    {nullptr, nullptr}, // 9274
    {nullptr, nullptr}, // 9275
    {nullptr, nullptr}, // 9276
    {nullptr, nullptr}, // 9277
    {nullptr, nullptr}, // 9278
    {nullptr, nullptr}, // 9279
    {nullptr, nullptr}, // 9280
    {nullptr, nullptr}, // 9281
    {nullptr, nullptr}, // 9282
    {nullptr, nullptr}, // 9283
    {nullptr, nullptr}, // 9284
    {nullptr, nullptr}, // 9285
    {nullptr, nullptr}, // 9286
    {nullptr, nullptr}, // 9287
    {nullptr, nullptr}, // 9288
    {nullptr, nullptr}, // 9289
    {nullptr, nullptr}, // 9290
    {nullptr, nullptr}, // 9291
    {nullptr, nullptr}, // 9292
    {nullptr, nullptr}, // 9293
    {nullptr, nullptr}, // 9294
    {nullptr, nullptr}, // 9295
    {nullptr, nullptr}, // 9296
    {nullptr, nullptr}, // 9297
    {nullptr, nullptr}, // 9298
    {nullptr, nullptr}, // 9299
    {"QuarroxCollaborationSlots1Id1", "none"}, // 9300
    {"QuarroxCollaborationSlots2Id1", "none"}, // 9301
    {"QuarroxCollaborationSlots3Id1", "none"}, // 9302
    {"QuarroxCollaborationSlots1Id2", "none"}, // 9303
    {"QuarroxCollaborationSlots2Id2", "none"}, // 9304
    {"QuarroxCollaborationSlots3Id2", "none"}, // 9305
    {"QuarroxCollaborationSlots1Id3", "none"}, // 9306
    {"QuarroxCollaborationSlots2Id3", "none"}, // 9307
    {"QuarroxCollaborationSlots3Id3", "none"}, // 9308
    {"QuarroxCollaborationSlots1Id4", "none"}, // 9309
    {"QuarroxCollaborationSlots2Id4", "none"}, // 9310
    {"QuarroxCollaborationSlots3Id4", "none"}, // 9311
    {"QuarroxCollaborationSlots1Id5", "none"}, // 9312
    {"QuarroxCollaborationSlots2Id5", "none"}, // 9313
    {"QuarroxCollaborationSlots3Id5", "none"}, // 9314
    {"QuarroxCollaborationSlots1Id6", "none"}, // 9315
    {"QuarroxCollaborationSlots2Id6", "none"}, // 9316
    {"QuarroxCollaborationSlots3Id6", "none"}, // 9317
    {"QuarroxCollaborationSlots1Id7", "none"}, // 9318
    {"QuarroxCollaborationSlots2Id7", "none"}, // 9319
    {"QuarroxCollaborationSlots3Id7", "none"}, // 9320
    {"QuarroxCollaborationSlots1Id8", "none"}, // 9321
    {"QuarroxCollaborationSlots2Id8", "none"}, // 9322
    {"QuarroxCollaborationSlots3Id8", "none"}, // 9323
    {"QuarroxCollaborationSlots1Id9", "none"}, // 9324
    {"QuarroxCollaborationSlots2Id9", "none"}, // 9325
    {"QuarroxCollaborationSlots3Id9", "none"}, // 9326
    {"QuarroxCollaborationSlots1Id10", "none"}, // 9327
    {"QuarroxCollaborationSlots2Id10", "none"}, // 9328
    {"QuarroxCollaborationSlots3Id10", "none"}, // 9329
    {"QuarroxCollaborationSlots1Id11", "none"}, // 9330
    {"QuarroxCollaborationSlots2Id11", "none"}, // 9331
    {"QuarroxCollaborationSlots3Id11", "none"}, // 9332
    {"QuarroxCollaborationSlots1Id12", "none"}, // 9333
    {"QuarroxCollaborationSlots2Id12", "none"}, // 9334
    {"QuarroxCollaborationSlots3Id12", "none"}, // 9335
    {"QuarroxCollaborationSlots1Id13", "none"}, // 9336
    {"QuarroxCollaborationSlots2Id13", "none"}, // 9337
    {"QuarroxCollaborationSlots3Id13", "none"}, // 9338
    {"QuarroxCollaborationSlots1Id14", "none"}, // 9339
    {"QuarroxCollaborationSlots2Id14", "none"}, // 9340
    {"QuarroxCollaborationSlots3Id14", "none"}, // 9341
    {"QuarroxCollaborationSlots1Id15", "none"}, // 9342
    {"QuarroxCollaborationSlots2Id15", "none"}, // 9343
    {"QuarroxCollaborationSlots3Id15", "none"}, // 9344
    {"QuarroxCollaborationSlots1Id16", "none"}, // 9345
    {"QuarroxCollaborationSlots2Id16", "none"}, // 9346
    {"QuarroxCollaborationSlots3Id16", "none"}, // 9347
    {nullptr, nullptr}, // 9348
    {nullptr, nullptr}, // 9349
    {"QuarroxCollaborationSlots1Id1_Mobile", "none"}, // 9350
    {"QuarroxCollaborationSlots2Id1_Mobile", "none"}, // 9351
    {"QuarroxCollaborationSlots3Id1_Mobile", "none"}, // 9352
    {"QuarroxCollaborationSlots1Id2_Mobile", "none"}, // 9353
    {"QuarroxCollaborationSlots2Id2_Mobile", "none"}, // 9354
    {"QuarroxCollaborationSlots3Id2_Mobile", "none"}, // 9355
    {"QuarroxCollaborationSlots1Id3_Mobile", "none"}, // 9356
    {"QuarroxCollaborationSlots2Id3_Mobile", "none"}, // 9357
    {"QuarroxCollaborationSlots3Id3_Mobile", "none"}, // 9358
    {"QuarroxCollaborationSlots1Id4_Mobile", "none"}, // 9359
    {"QuarroxCollaborationSlots2Id4_Mobile", "none"}, // 9360
    {"QuarroxCollaborationSlots3Id4_Mobile", "none"}, // 9361
    {"QuarroxCollaborationSlots1Id5_Mobile", "none"}, // 9362
    {"QuarroxCollaborationSlots2Id5_Mobile", "none"}, // 9363
    {"QuarroxCollaborationSlots3Id5_Mobile", "none"}, // 9364
    {"QuarroxCollaborationSlots1Id6_Mobile", "none"}, // 9365
    {"QuarroxCollaborationSlots2Id6_Mobile", "none"}, // 9366
    {"QuarroxCollaborationSlots3Id6_Mobile", "none"}, // 9367
    {"QuarroxCollaborationSlots1Id7_Mobile", "none"}, // 9368
    {"QuarroxCollaborationSlots2Id7_Mobile", "none"}, // 9369
    {"QuarroxCollaborationSlots3Id7_Mobile", "none"}, // 9370
    {"QuarroxCollaborationSlots1Id8_Mobile", "none"}, // 9371
    {"QuarroxCollaborationSlots2Id8_Mobile", "none"}, // 9372
    {"QuarroxCollaborationSlots3Id8_Mobile", "none"}, // 9373
    {"QuarroxCollaborationSlots1Id9_Mobile", "none"}, // 9374
    {"QuarroxCollaborationSlots2Id9_Mobile", "none"}, // 9375
    {"QuarroxCollaborationSlots3Id9_Mobile", "none"}, // 9376
    {"QuarroxCollaborationSlots1Id10_Mobile", "none"}, // 9377
    {"QuarroxCollaborationSlots2Id10_Mobile", "none"}, // 9378
    {"QuarroxCollaborationSlots3Id10_Mobile", "none"}, // 9379
    {"QuarroxCollaborationSlots1Id11_Mobile", "none"}, // 9380
    {"QuarroxCollaborationSlots2Id11_Mobile", "none"}, // 9381
    {"QuarroxCollaborationSlots3Id11_Mobile", "none"}, // 9382
    {"QuarroxCollaborationSlots1Id12_Mobile", "none"}, // 9383
    {"QuarroxCollaborationSlots2Id12_Mobile", "none"}, // 9384
    {"QuarroxCollaborationSlots3Id12_Mobile", "none"}, // 9385
    {"QuarroxCollaborationSlots1Id13_Mobile", "none"}, // 9386
    {"QuarroxCollaborationSlots2Id13_Mobile", "none"}, // 9387
    {"QuarroxCollaborationSlots3Id13_Mobile", "none"}, // 9388
    {"QuarroxCollaborationSlots1Id14_Mobile", "none"}, // 9389
    {"QuarroxCollaborationSlots2Id14_Mobile", "none"}, // 9390
    {"QuarroxCollaborationSlots3Id14_Mobile", "none"}, // 9391
    {"QuarroxCollaborationSlots1Id15_Mobile", "none"}, // 9392
    {"QuarroxCollaborationSlots2Id15_Mobile", "none"}, // 9393
    {"QuarroxCollaborationSlots3Id15_Mobile", "none"}, // 9394
    {"QuarroxCollaborationSlots1Id16_Mobile", "none"}, // 9395
    {"QuarroxCollaborationSlots2Id16_Mobile", "none"}, // 9396
    {"QuarroxCollaborationSlots3Id16_Mobile", "none"}, // 9397
    {nullptr, nullptr}, // 9398
    {"QuarroxCollaborationHelp", "none"}, // 9399
    {nullptr, nullptr}, // 9400
    {"QuarroxCollaborationSlots1Id17", "none"}, // 9401
    {"QuarroxCollaborationSlots2Id17", "none"}, // 9402
    {"QuarroxCollaborationSlots3Id17", "none"}, // 9403
    {"QuarroxCollaborationSlots1Id18", "none"}, // 9404
    {"QuarroxCollaborationSlots2Id18", "none"}, // 9405
    {"QuarroxCollaborationSlots3Id18", "none"}, // 9406
    {"QuarroxCollaborationSlots1Id19", "none"}, // 9407
    {"QuarroxCollaborationSlots2Id19", "none"}, // 9408
    {"QuarroxCollaborationSlots3Id19", "none"}, // 9409
    {"QuarroxCollaborationSlots1Id20", "none"}, // 9410
    {"QuarroxCollaborationSlots2Id20", "none"}, // 9411
    {"QuarroxCollaborationSlots3Id20", "none"}, // 9412
    {"QuarroxCollaborationSlots1Id21", "none"}, // 9413
    {"QuarroxCollaborationSlots2Id21", "none"}, // 9414
    {"QuarroxCollaborationSlots3Id21", "none"}, // 9415
    {nullptr, nullptr}, // 9416
    {nullptr, nullptr}, // 9417
    {nullptr, nullptr}, // 9418
    {nullptr, nullptr}, // 9419
    {nullptr, nullptr}, // 9420
    {nullptr, nullptr}, // 9421
    {nullptr, nullptr}, // 9422
    {nullptr, nullptr}, // 9423
    {nullptr, nullptr}, // 9424
    {nullptr, nullptr}, // 9425
    {nullptr, nullptr}, // 9426
    {nullptr, nullptr}, // 9427
    {nullptr, nullptr}, // 9428
    {nullptr, nullptr}, // 9429
    {nullptr, nullptr}, // 9430
    {nullptr, nullptr}, // 9431
    {nullptr, nullptr}, // 9432
    {nullptr, nullptr}, // 9433
    {nullptr, nullptr}, // 9434
    {nullptr, nullptr}, // 9435
    {nullptr, nullptr}, // 9436
    {nullptr, nullptr}, // 9437
    {nullptr, nullptr}, // 9438
    {nullptr, nullptr}, // 9439
    {nullptr, nullptr}, // 9440
    {nullptr, nullptr}, // 9441
    {nullptr, nullptr}, // 9442
    {nullptr, nullptr}, // 9443
    {nullptr, nullptr}, // 9444
    {nullptr, nullptr}, // 9445
    {nullptr, nullptr}, // 9446
    {nullptr, nullptr}, // 9447
    {nullptr, nullptr}, // 9448
    {nullptr, nullptr}, // 9449
    {nullptr, nullptr}, // 9450
    {"QuarroxCollaborationSlots1Id17_Mobile", "none"}, // 9451
    {"QuarroxCollaborationSlots2Id17_Mobile", "none"}, // 9452
    {"QuarroxCollaborationSlots3Id17_Mobile", "none"}, // 9453
    {"QuarroxCollaborationSlots1Id18_Mobile", "none"}, // 9454
    {"QuarroxCollaborationSlots2Id18_Mobile", "none"}, // 9455
    {"QuarroxCollaborationSlots3Id18_Mobile", "none"}, // 9456
    {"QuarroxCollaborationSlots1Id19_Mobile", "none"}, // 9457
    {"QuarroxCollaborationSlots2Id19_Mobile", "none"}, // 9458
    {"QuarroxCollaborationSlots3Id19_Mobile", "none"}, // 9459
    {"QuarroxCollaborationSlots1Id20_Mobile", "none"}, // 9460
    {"QuarroxCollaborationSlots2Id20_Mobile", "none"}, // 9461
    {"QuarroxCollaborationSlots3Id20_Mobile", "none"}, // 9462
    {"QuarroxCollaborationSlots1Id21_Mobile", "none"}, // 9463
    {"QuarroxCollaborationSlots2Id21_Mobile", "none"}, // 9464
    {"QuarroxCollaborationSlots3Id21_Mobile", "none"}, // 9465
};

// The generic rows, every tenth id from 10 to 130 (no row 60).
const SItemRow kGenericRows[13] = {
    {"TestItem1", "test"}, // 10
    {"TestItem2", "test"}, // 20
    {"Currency1", "currency"}, // 30
    {"TestCurrency1", "currency"}, // 40
    {"Currency2", "currency"}, // 50
    {nullptr, nullptr}, // 60
    {"Currency3", "currency"}, // 70
    {"Currency4", "currency"}, // 80
    {"Currency5", "currency"}, // 90
    {"Currency6", "currency"}, // 100
    {"Currency7", "currency"}, // 110
    {"Currency8", "currency"}, // 120
    {"Currency9", "currency"}, // 130
};

// The network of each sign-in source 0 to 53.
const signed char kNetworkOfSource[54] = {0, 0, 5, 0, 1, 2, 7, 3, 3, 4, 4, 5, 6, 6, 6, 5, 0, 3, 0, 4, 3, 0, 3, 4, 3, 8, 3, 8, 8, 4, 3, 3, 10, 10, 10, 11, 11, 11, 9, 9, 9, 12, 12, 12, 7, 7, 7, 7, 7, 7, 3, 0, 4, 6};

// Finds the table entry for an item type, or null if the id lies outside both tables. A non-null
// result does not yet mean that the item is known, since placeholder entries are returned like any
// other: 9007 and 60 give an entry whose fields are null, whereas 9466 and 65 give a null pointer.
// Callers therefore have to check both the pointer and the field they want. The entry has static
// storage, so the pointer stays valid and is not owned by the caller.
const SItemRow* Row(ItemType type)
{
    // The lookup works on the enumerator's number, so the ItemType values must agree with the ids
    // that the table positions stand for. Renumbering an enumerator without moving its entry would
    // silently give it another item's name and category.
    const int id = static_cast<int>(type);
    // Both ends are inclusive, which keeps the index between 0 and 465. For example, 9101 gives
    // index 101, the entry "QuarroxBoosterExtraMoves", and 9465 gives index 465, the last one.
    // Many _Mobile entries sit 50 above their plain counterpart, as 9151 does for 9101, but this
    // is no rule to calculate with: 9011 is "QuarroxQuantifiedHardCurrency", while 9061 is a
    // discounted tier 5 package.
    if (id >= kProductFirstId && id <= kProductLastId)
        return &kProductRows[id - kProductFirstId];
    // The remainder test has to come before the division: without it, 15 / 10 - 1 would give 0 and
    // id 15 would pass for "TestItem1". With it, 10 maps to index 0, 70 to index 6 and 130 to
    // index 12, the last of the 13 entries. The lower bound keeps out 0, which is also a multiple
    // of ten but would give index -1. This range does not overlap the product range, so the order
    // of the two tests does not affect the result.
    if (id >= 10 && id <= 130 && id % 10 == 0)
        return &kGenericRows[id / 10 - 1];
    // Reached by negative ids, by ids between the two ranges, by those above 9465 and by ids from
    // 11 to 129 that are not multiples of ten.
    return nullptr;
}
} // namespace

// Returns the item's name and never null, so the result can be used as a C string without a check.
// An unknown item is not reported in any other way: a caller that needs to tell it apart has to
// test for an empty result. The pointer refers to a string literal and remains valid for the whole
// run of the program.
const char* getNameFromItemType(ItemType type)
{
    // The lookup is a range check and an index calculation, with no search, so its cost does not
    // grow with the tables.
    const SItemRow* row = Row(type);
    // The two checks cover different cases. The pointer is null for an id outside the tables, such
    // as 65; the name is null for a gap inside them, such as 9007. The pointer must be tested
    // first, because the second test reads through it.
    return row != nullptr && row->mName != nullptr ? row->mName : "";
}

// Counterpart of getNameFromItemType that reads the other column of the same entry, with the same
// guarantee of a non-null literal. Several items share a category, for instance 9100 to 9116 all
// give "quarroxBooster", so a category does not identify an item.
const char* getItemCategoryNameFromItemType(ItemType type)
{
    // Uses the same Row lookup as the name getter, so name and category of one id come from the
    // same entry and cannot drift apart.
    const SItemRow* row = Row(type);
    // The fallback applies to ids without an entry and to placeholders, not to items whose
    // category is the text "none". So 9201 gives "none", while its neighbour 9202, a placeholder,
    // gives an empty string.
    return row != nullptr && row->mCategory != nullptr ? row->mCategory : "";
}

// Maps a sign-in source to its network by using the source's number as a position in
// kNetworkOfSource. Several sources can lead to the same network: 32, 33 and 34 all hold the value
// 10. The mapping therefore cannot be reversed to recover the source.
SignInNetwork getSignInNetworkFromSignInSource(SignInSource source)
{
    // The SignInSource numbers must match the table positions. A source inserted in the middle of
    // the enum would shift the meaning of all those after it unless the table is changed in the
    // same way.
    const int id = static_cast<int>(source);
    // The limit 53 is the last index of the 54-entry table and is written out here rather than
    // derived from it. When a source is added, extend the table, its declared size and this limit
    // together; if only the table grows, the new source still gets SignInNetwork_None. The
    // negative check is needed because id is signed and would otherwise read before the start of
    // the array.
    if (id < 0 || id > 53)
        return SignInNetwork_None;
    // The table stores plain numbers from 0 to 12, so the cast relies on the numeric values of
    // SignInNetwork; reordering that enum changes the result without any compile error. As an
    // example, source 6 reads the value 7, and source 53 reads 6 from the last entry.
    return static_cast<SignInNetwork>(kNetworkOfSource[id]);
}

// Gives the three-letter code of a virtual currency as a string literal, never null. Like the item
// getters, it has no separate error result for a value it does not know.
const char* getCurrencyCodeFromVirtualCurrency(VirtualCurrency currency)
{
    // Matches the enumerators by name, so unlike the table lookups above it keeps working if their
    // numbers change.
    switch (currency)
    {
    case VirtualCurrency_Hard:
        return "VHC";
    case VirtualCurrency_Soft:
        return "VSC";
    // Catches every value other than the two above, including numbers cast to the enum that have
    // no enumerator. A new currency needs its own case, otherwise it ends up here and gets no
    // code. Because of this default, compilers usually do not warn about the missing case.
    default:
        return "";
    }
}
} // namespace Morvane
