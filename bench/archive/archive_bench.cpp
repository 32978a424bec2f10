// Store and load of a variant I customer, the customer list over 32000 customers and the
// code generator with 9999 codes taken. The archive lives under $TMPDIR (default /tmp):
// point it at a disk to see the cost of the commit's syncs, at /dev/shm for the rest.
#include "app/workspace.h"
#include "archive/archive_session.h"
#include "archive/customer_list.h"
#include "archive/customer_store.h"
#include "base/paths.h"
#include "base/ui_seam.h"
#include "config/image.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

// Says Yes to the overwrite question; everything else is silent.
class BenchUi : public Ui {
public:
    MessageButton ShowMessageText(const std::string&, MessageKind, unsigned buttons) override {
        return (buttons & ButtonYes) ? ButtonYes : ButtonOk;
    }
    void ShowProgress(ProgressKind, int) override {}
    void SetProgressRange(int, const std::string&) override {}
    void HideProgress() override {}
    void SetBusy(bool) override {}
    bool Busy() const override { return false; }
    void Pump() override {}
    std::optional<std::string> AskPin() override { return std::nullopt; }
};

struct BenchArchive {
    std::filesystem::path dir;
    Workspace ws;
    BenchUi ui;

    BenchArchive() {
        dir = std::filesystem::temp_directory_path() /
              ("kelm-archive-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        ws.Paths = DerivePaths(dir.string(), kDefaultDataPath, '/');
        ws.Brand.DeviceTypeNames = DefaultDeviceTypeNames();
        ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
        ws.CurrentCustomer.Rel_firmware = "1.00";
        ResetImage(ws, false);
        for (std::size_t i = 0; i < kPhoneEntries; ++i)
            ws.Image.NumeriTelefonici[i].Numero = "+39333" + std::to_string(1000000 + i);
    }
    ~BenchArchive() {
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }

    // Master rows written straight in: count of this program's two variants and as many
    // again of other device types, which the list must step over.
    void AddCustomers(int count, int others = 0) {
        ArchiveSession session(ws.Paths);
        SqliteTransaction t(session.Db(), SqliteTransaction::Kind::Write);
        SqliteStatement insert(session.Db().Handle(),
                               "INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale, "
                               "Comune, Rel_firmware) VALUES (?1, ?2, ?3, 'Town', '1.00')");
        std::mt19937 random(42);
        for (int i = 0; i < count + others; ++i) {
            char code[8];
            std::snprintf(code, sizeof code, "%04d", i % 10000);
            const bool ours = i < count;
            insert.BindAnsi(1, "Customer " + std::to_string(random()))
                .BindAnsi(2, code)
                .BindInt(3, !ours   ? 5
                            : i % 2 ? kDeviceTypeA
                                    : kDeviceTypeI)
                .Run();
        }
        t.Commit();
    }
};

void BM_StoreVariantI(benchmark::State& state) {
    BenchArchive a;
    a.ws.CurrentCustomer.Nome = "Rossi";
    a.ws.CurrentCustomer.CodiceCliente = "0001";
    for (auto _ : state)
        if (!StoreCustomer(a.ws, a.ui, "note"))
            state.SkipWithError("store failed");
    state.counters["rows"] = 1 + 95 + 8 + 9 + 7 + 5 + 1 + 14 + 1;
}
BENCHMARK(BM_StoreVariantI)->Unit(benchmark::kMillisecond);

void BM_LoadVariantI(benchmark::State& state) {
    BenchArchive a;
    a.ws.CurrentCustomer.Nome = "Rossi";
    a.ws.CurrentCustomer.CodiceCliente = "0001";
    StoreCustomer(a.ws, a.ui, "note");
    const int serial = a.ws.CurrentCustomer.SerialCli;
    for (auto _ : state) {
        ResetImage(a.ws, false);
        if (!LoadCustomer(a.ws, a.ui, serial))
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadVariantI)->Unit(benchmark::kMillisecond);

void BM_ListCustomers32000(benchmark::State& state) {
    BenchArchive a;
    a.AddCustomers(kCustomerListLimit, kCustomerListLimit);
    for (auto _ : state) {
        const CustomerList list = ListCustomers(a.ws, a.ui, CustomerOrder::Nome);
        benchmark::DoNotOptimize(list.Items.size());
    }
}
BENCHMARK(BM_ListCustomers32000)->Unit(benchmark::kMillisecond);

void BM_NewCustomerCode9999Taken(benchmark::State& state) {
    BenchArchive a;
    a.AddCustomers(9999);
    for (auto _ : state)
        if (NewCustomerCode(a.ws, a.ui) != "9999")
            state.SkipWithError("wrong code");
}
BENCHMARK(BM_NewCustomerCode9999Taken)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
