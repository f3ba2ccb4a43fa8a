#pragma once
// The E.444R's compressed air: the main compressors and reservoirs with the governor and the
// safety valve, the main-reservoir pipe along the train, the locomotive's air users; the
// battery-powered first-raising compressor with its reservoir and the pantograph and
// main-breaker cylinders fed from it.
namespace vardomix {

// One frame step of the main compressors and reservoirs (also repeated by the pre-charge).
void e444r_compressore();
// One frame step of the first-raising air (also repeated by the pre-charge).
void e444r_compressore_primo_alzamento();

}  // namespace vardomix
