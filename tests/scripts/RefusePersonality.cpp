// refuse-personality COMMAND [ARGUMENT...]: runs the command where no process may turn address randomisation
// off, as under the default system-call filters of the common container engines. A Linux program: it installs
// a seccomp filter under which personality() with ADDR_NO_RANDOMIZE in its argument fails with EPERM, allows
// every other call, and then becomes the command. The filter holds for all that the command starts. Started
// from a process that has already turned randomisation off, as scripts/with-wine does, the launcher turns it
// back on first, so that the command starts randomised, as it would in a container.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/personality.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if !defined(__x86_64__)
#error "The filter knows the system-call numbers of x86 only."
#endif

namespace {

// Exit statuses of the launcher itself, as env(1) has them.
constexpr int kCannotFilter = 125;
constexpr int kCannotRun = 127;

// personality() with this argument changes nothing and returns the current personality.
constexpr unsigned long kReadPersonality = 0xffffffff;

// 32-bit programs, such as 32-bit Wine's, enter the kernel by the i386 table, where personality() has another
// number. Linux's arch/x86/entry/syscalls/syscall_32.tbl.
constexpr uint32_t kI386Personality = 136;
// x32 programs use the x86-64 numbers with a bit added, under the x86-64 architecture.
constexpr uint32_t kX32Bit = __X32_SYSCALL_BIT;

constexpr uint32_t kOffsetNr = offsetof(seccomp_data, nr);
constexpr uint32_t kOffsetArch = offsetof(seccomp_data, arch);
// The first argument's low 32 bits, on this little-endian machine: the kernel reads the personality as an
// unsigned int.
constexpr uint32_t kOffsetPersona = offsetof(seccomp_data, args);

constexpr sock_filter Statement(uint16_t code, uint32_t k) {
    return {code, 0, 0, k};
}

constexpr sock_filter Jump(uint16_t code, uint32_t k, uint8_t ifTrue, uint8_t ifFalse) {
    return {code, ifTrue, ifFalse, k};
}

// x86-64 and x32 calls have their number compared at 4, i386 calls at 7; personality() goes on to 8, and all
// else to 11. Jump offsets count the instructions skipped, from the one after the jump.
constexpr auto kProgram = std::to_array<sock_filter>({
    /* 0 */ Statement(BPF_LD | BPF_W | BPF_ABS, kOffsetArch),
    /* 1 */ Jump(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 3),
    /* 2 */ Statement(BPF_LD | BPF_W | BPF_ABS, kOffsetNr),
    /* 3 */ Statement(BPF_ALU | BPF_AND | BPF_K, ~kX32Bit),
    /* 4 */ Jump(BPF_JMP | BPF_JEQ | BPF_K, __NR_personality, 3, 6),
    /* 5 */ Jump(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_I386, 0, 5),
    /* 6 */ Statement(BPF_LD | BPF_W | BPF_ABS, kOffsetNr),
    /* 7 */ Jump(BPF_JMP | BPF_JEQ | BPF_K, kI386Personality, 0, 3),
    /* 8 */ Statement(BPF_LD | BPF_W | BPF_ABS, kOffsetPersona),
    /* 9 */ Jump(BPF_JMP | BPF_JSET | BPF_K, ADDR_NO_RANDOMIZE, 0, 1),
    /* 10 */ Statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
    /* 11 */ Statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
});

// A personality passes through exec, so the command would otherwise keep the caller's.
bool TurnRandomisationOn() {
    const int current = personality(kReadPersonality);
    if (current == -1) {
        return false;
    }
    const auto randomised =
        static_cast<unsigned int>(current) & ~static_cast<unsigned int>(ADDR_NO_RANDOMIZE);
    return personality(randomised) != -1;
}

bool RefusePersonality() {
    auto filter = kProgram;
    const sock_fprog program{filter.size(), filter.data()};
    // Without this, only a privileged process may install a filter.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: refuse-personality COMMAND [ARGUMENT...]\n");
        return kCannotFilter;
    }
    if (!TurnRandomisationOn()) {
        std::fprintf(stderr, "refuse-personality: cannot turn randomisation on: %s\n", std::strerror(errno));
        return kCannotFilter;
    }
    if (!RefusePersonality()) {
        std::fprintf(stderr, "refuse-personality: cannot install the filter: %s\n", std::strerror(errno));
        return kCannotFilter;
    }
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "refuse-personality: %s: %s\n", argv[1], std::strerror(errno));
    return kCannotRun;
}
