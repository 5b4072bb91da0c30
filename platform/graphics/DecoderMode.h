#pragma once
// The decoder process's side (DecoderCall.h): a program whose command line IsDecoderCall hands
// it to RunPictureDecoder first thing, before it opens any window, so that the program's own
// executable can decode pictures for it in a short-lived process of its own.
#include <cstddef>

#include "platform/graphics/DecoderCall.h"

// Decodes the picture on standard input as the command line asks and writes the answer to
// standard output; ends the process (status 0 once the answer is written, another otherwise)
// without running the program's exit handlers: the library's readers may leave memory behind
// that the process's end frees at once.
[[noreturn]] void RunPictureDecoder(int argc, const char* const* argv);

// Holds this process to the call's limits before it reads a byte of the picture: the memory it
// has now plus inputBytes and the call's memory, the call's processor time (the kernel ends it
// after that, even when nothing waits for it any more), no core file and no file written. The
// process also ends when the thread that started it does.
void LimitDecoderProcess(const TDecoderCall& call, std::size_t inputBytes);
