// Records and JSON of one image. Goal (release build): a customers export of 10 000 images
// stays well under a minute, so one image's JSON round trip must take well under 5 ms.
#include "common/language_table.h"
#include "config/image.h"
#include "config/image_json.h"
#include "config/records_a.h"
#include "config/records_i.h"

#include <benchmark/benchmark.h>

namespace {
// Every phone entry is filled and each input gets a 100-character SMS text, so the records and
// JSON carry long texts rather than the defaults.
Tag_GlobalBuffer BenchImage() {
    Tag_GlobalBuffer image;
    ResetImage(image, LanguageTable{}, 46371.5);
    for (std::size_t i = 0; i < kPhoneEntries; ++i)
        image.NumeriTelefonici[i].Numero = "+39012345" + std::to_string(i);
    for (auto& input : image.Ingressi)
        input.SMSAttiv = std::string(100, 'a');
    return image;
}

void BM_BuildAndParseRecordsA(benchmark::State& state) {
    const Tag_GlobalBuffer image = BenchImage();
    // The parse target starts as a copy of the image, so each parse overwrites fields that already
    // exist.
    Tag_GlobalBuffer target = image;
    for (auto _ : state) {
        const auto records = BuildRecordsA(image, FirmwareFamily::V11);
        for (std::size_t k = 0; k < records.size(); ++k)
            ParseRecordA(target, int(k) + 1, records[k], FirmwareFamily::V11);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_BuildAndParseRecordsA);

void BM_BuildAndParsePxRecords(benchmark::State& state) {
    const Tag_GlobalBuffer image = BenchImage();
    Tag_GlobalBuffer target = image;
    for (auto _ : state) {
        const PxTexts texts = BuildPxRecords(image);
        PxRecords records;
        // The built texts are copied into the record slots that ParsePxRecords reads, and the copy
        // is part of what is timed.
        for (int n = 0; n < kPxRecords; ++n)
            records[n] = texts[n];
        ParsePxRecords(target, records);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_BuildAndParsePxRecords);

void BM_ImageJsonRoundTrip(benchmark::State& state) {
    const Tag_GlobalBuffer image = BenchImage();
    Tag_GlobalBuffer target;
    for (auto _ : state) {
        const std::string text = ImageToJsonText(image);
        // ImageFromJsonText returns an empty text on success. Any message marks the benchmark as
        // an error.
        if (!ImageFromJsonText(text, target).empty())
            state.SkipWithError("round trip refused");
        benchmark::DoNotOptimize(target);
    }
}
// Microseconds are used because the goal is well under 5 ms per round trip.
BENCHMARK(BM_ImageJsonRoundTrip)->Unit(benchmark::kMicrosecond);
} // namespace
