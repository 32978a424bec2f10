/*
 * Buffers what is written to a wrapped stream and hands it to the original buffer through
 * EscapeControls, normally only up to the last line end. EscapedStream swaps this buffer into a
 * stream for its own lifetime, then flushes and puts the original buffer back.
 */
#include "kelmctl/escaping_stream.h"

#include "common/text.h"

#include <ostream>

EscapingStreamBuf::~EscapingStreamBuf() {
    PassOn(Upto::Everything);
}

EscapingStreamBuf::int_type EscapingStreamBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    m_pending += traits_type::to_char_type(c);
    if (c == '\n')
        PassOn(Upto::LastLineEnd);
    return c;
}

std::streamsize EscapingStreamBuf::xsputn(const char* text, std::streamsize count) {
    m_pending.append(text, std::size_t(count));
    PassOn(Upto::LastLineEnd);
    return count;
}

int EscapingStreamBuf::sync() {
    PassOn(Upto::Flush);
    return m_target->pubsync();
}

// Chooses how much pending text to pass on: through the last newline (nothing if there is none),
// all but a held-back final byte on a flush, or everything when the buffer is destroyed. Example:
// pending "ab\ncd" passes "ab\n" and keeps "cd" for later.
void EscapingStreamBuf::PassOn(Upto upto) {
    std::size_t end = m_pending.size();
    switch (upto) {
    case Upto::LastLineEnd:
        end = m_pending.rfind('\n');
        end = end == std::string::npos ? 0 : end + 1;
        break;
    case Upto::Flush:
        // A CR or the lead byte of a C1 character may yet get its second half.
        if (end > 0 && (m_pending[end - 1] == '\r' || static_cast<unsigned char>(m_pending[end - 1]) == 0xC2))
            --end;
        break;
    case Upto::Everything:
        break;
    }
    if (end == 0)
        return;
    const std::string shown = EscapeControls(std::string_view(m_pending).substr(0, end));
    m_target->sputn(shown.data(), std::streamsize(shown.size()));
    m_pending.erase(0, end);
}

EscapedStream::EscapedStream(std::ostream& stream)
    : m_stream(stream), m_original(stream.rdbuf()), m_filter(m_original) {
    m_stream.rdbuf(&m_filter);
}

EscapedStream::~EscapedStream() {
    m_stream.flush();
    m_stream.rdbuf(m_original);
}
