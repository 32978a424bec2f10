#pragma once
#include <streambuf>
#include <string>

// Standard error shows what kelmctl says, never what a file, a setting or an argument
// could make a terminal do: every control character that passes (escape sequences, a
// carriage return that would hide the start of a line, a NUL) is written escaped
// (EscapeControls); line ends and tabs stay. Text is passed on a line at a time, and at
// once on a flush, so a question still shows before its answer is read.
class EscapingStreamBuf : public std::streambuf {
public:
    explicit EscapingStreamBuf(std::streambuf* target) : m_target(target) {}
    ~EscapingStreamBuf() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    enum class Upto { LastLineEnd, Flush, Everything };
    std::streambuf* m_target;
    std::string m_pending;
    void PassOn(Upto upto);
};

// Puts the filter in front of a stream for as long as it lives.
class EscapedStream {
public:
    explicit EscapedStream(std::ostream& stream);
    ~EscapedStream();
    EscapedStream(const EscapedStream&) = delete;
    EscapedStream& operator=(const EscapedStream&) = delete;

private:
    std::ostream& m_stream;
    std::streambuf* m_original;
    EscapingStreamBuf m_filter;
};
