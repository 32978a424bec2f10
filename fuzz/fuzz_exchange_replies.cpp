// Whole exchanges against a communicator whose every answer is fuzz input: the firmware
// check and the variant A download (stored records and phone numbers), the variant I
// download (controller timers, identity, CPBR, CMGL and CMGR framing), both uploads (the
// SMS prompt, +CMGW indexes), the call lists and the polling cycle's identity, signal and
// operator. The first byte picks the exchange; the rest is the answers to the writes in
// turn, separated by "~~~". On virtual time, so the sequences' waits cost nothing. They
// must end, leave an image whose indexes stay in range, and never touch memory wrongly.
#include "app/workspace.h"
#include "config/image.h"
#include "exchange/call_lists.h"
#include "exchange/download.h"
#include "exchange/remote_programming.h"
#include "exchange/upload.h"
#include "fuzz/fuzz_support.h"
#include "link/at_transport.h"
#include "link/module_queries.h"
#include "link/poll_view.h"
#include "link/polling.h"
#include "link/virtual_clock.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSeparator = "~~~";

// What the communicator will answer: one part of the input per write, queued when it is written.
struct Script {
    std::vector<std::string> answers;
    std::size_t next = 0;
    std::string pending;
};

class ScriptedDevice final : public CommDevice {
public:
    explicit ScriptedDevice(std::shared_ptr<Script> script) : m_script(std::move(script)) {}
    int InQueue() override { return int(m_script->pending.size()); }
    int Read(char* buffer, int count) override {
        const auto n = std::min<std::size_t>(std::size_t(count), m_script->pending.size());
        std::memcpy(buffer, m_script->pending.data(), n);
        m_script->pending.erase(0, n);
        return int(n);
    }
    int ReadByteUntil(Clock& clock, Clock::TimePoint deadline) override {
        if (m_script->pending.empty()) {
            clock.SleepUntil(deadline);
            return -1;
        }
        const auto byte = static_cast<unsigned char>(m_script->pending.front());
        m_script->pending.erase(0, 1);
        return byte;
    }
    bool Write(const char*, int) override {
        if (m_script->next < m_script->answers.size())
            m_script->pending += m_script->answers[m_script->next++];
        return true;
    }
    bool SetDtr(bool) override { return true; }
    bool Close() override { return true; }
    std::intptr_t NativeHandle() const override { return 1; }
    LineSettings ReadBack() const override { return {}; }
    std::string ErrorText() const override { return {}; }

private:
    std::shared_ptr<Script> m_script;
};

class ScriptedProvider final : public DeviceProvider {
public:
    explicit ScriptedProvider(std::shared_ptr<Script> script) : m_script(std::move(script)) {}
    std::unique_ptr<CommDevice> Open(const std::string&, const LineSettings&, Clock&, std::string&) override {
        return std::make_unique<ScriptedDevice>(m_script);
    }

private:
    std::shared_ptr<Script> m_script;
};

std::shared_ptr<Script> ScriptOf(std::string_view input) {
    auto script = std::make_shared<Script>();
    for (std::size_t start = 0;;) {
        const auto end = input.find(kSeparator, start);
        script->answers.emplace_back(
            input.substr(start, end == std::string_view::npos ? input.npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + kSeparator.size();
    }
    return script;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    VirtualClock clock;
    SilentUi ui;
    Workspace ws;
    ws.CommPort.Clock = &clock;
    ws.CommPort.DevicePath = "scripted";
    ws.CommPort.Provider = std::make_shared<ScriptedProvider>(ScriptOf(input));
    ws.ModuleReady = true;
    const int exchange = data[0] % 10;
    const bool variantI = exchange == 2 || exchange == 4 || exchange == 7 || exchange == 9;
    ws.CurrentCustomer.TipoCentrale = variantI ? kDeviceTypeI : kDeviceTypeA;
    ws.CurrentCustomer.Rel_firmware = (data[0] / 10) % 2 ? "1.05" : "1.12";
    ResetImage(ws, false);
    ws.Image = FuzzBaseImage();
    ws.Image.NumeriTelefonici[0].Numero = "0212345678";
    CallLists lists;
    switch (exchange) {
    case 0:
    case 1:
    case 2:
        DownloadConfiguration(ws, ui, "Load");
        break;
    case 3:
    case 4:
        LoadCallLists(ws, ui, lists);
        break;
    case 5: {
        AtLink link(ws, ui);
        ModuleInfo info;
        if (AtEnsureOpen(link) && ReadModuleIdentityA(link, info, [] { return false; })) {
            const PollResult result = ReadSignalAndOperator(link, [] { return false; });
            (void)PollMessageView(
                result, [](int) { return std::string("text"); }, "/bitmaps/");
        }
        break;
    }
    case 6:
    case 7:
        UploadConfiguration(ws, ui, "Send");
        break;
    case 8: {
        AtLink link(ws, ui);
        (void)FirmwareCheck(link);
        break;
    }
    case 9:
        SendRemoteCommands(ws, ui, {"#*a*O1=H;*", "#*r*01*"}, "+39 333 123456");
        break;
    }
    CommClose(ws.CommPort);
    CheckImageInvariants(ws.Image);
    return 0;
}
