#pragma once
#include "common/fixed_text.h"
#include "common/text.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// Device-type codes of the two communicator models.
inline constexpr std::uint8_t kDeviceTypeA = 21;
inline constexpr std::uint8_t kDeviceTypeI = 22;

// A customer code has four characters; a shorter one typed or imported ("7") is padded
// with "0" on the left, so it cannot stand beside the same code written in full ("0007").
inline constexpr std::size_t kCustomerCodeLength = 4;
inline std::string CustomerCodeText(std::string_view code) {
    return PadLeft(code, kCustomerCodeLength, '0');
}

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
    // A fingerprint of the customer's rows as they were when loaded or last stored here;
    // 0 for a customer never read from the archive. A store that finds other rows in the
    // archive learns that another workstation changed the customer meanwhile.
    std::uint64_t StoredVersion = 0;

    bool IsVariantI() const { return TipoCentrale == kDeviceTypeI; }
};
