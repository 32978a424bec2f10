#pragma once
#include "common/fixed_text.h"

#include <chrono>
#include <cstdint>

// Device-type codes of the two communicator models.
inline constexpr std::uint8_t kDeviceTypeA = 21;
inline constexpr std::uint8_t kDeviceTypeI = 22;

// The customer being worked on. TipoCentrale and Rel_firmware are also the program's
// current device type and firmware revision, which every variant-dependent step reads.
struct CustomerRecord {
    std::int32_t SerialCli = 0; // 0 until the customer is first stored
    FixedText<35> Nome;
    FixedText<35> Indirizzo;
    FixedText<35> Comune;
    FixedText<35> Telefono;
    FixedText<35> TelCentrale;
    std::uint8_t TipoCentrale = 0;
    FixedText<35> DescrImpianto;
    FixedText<4> CodiceCliente;
    std::chrono::system_clock::time_point DataUltModifica{};
    bool HasNote = false;
    FixedText<16> Rel_firmware;

    bool IsVariantI() const { return TipoCentrale == kDeviceTypeI; }
};
