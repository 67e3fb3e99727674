#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace engine {

/// What one piece of work holds of the heap, measured as it runs. While a `Charge` of the account lives on a thread,
/// every block that the thread takes through `operator new` (any form) is charged at the size that malloc gives it,
/// and every block that it frees is given back at that size; past the budget, or once the thread's worker job has
/// been abandoned, the next allocation throws `Refused`, so that the work unwinds. The program's own `operator new`
/// and `delete` consult it, in the game's library, where the libraries that it loads find them too.
///
/// A block freed on another thread, or outside a charge, gives back nothing: the account only ever overstates. A
/// block that the account never paid for must be freed under a `Pause`. No allocation throws while an exception is
/// unwinding, and a nothrow one gives null instead.
class MemoryAccount {
public:
    /// Thrown by an allocation that the account refuses.
    class Refused : public std::bad_alloc {
    public:
        explicit Refused(bool abandoned) : abandoned_(abandoned) {}
        const char* what() const noexcept override;
        /// Refused because the job was abandoned, rather than for the budget.
        bool abandoned() const { return abandoned_; }

    private:
        bool abandoned_;
    };

    explicit MemoryAccount(std::size_t budget) : budget_(budget) {}
    MemoryAccount(const MemoryAccount&) = delete;
    MemoryAccount& operator=(const MemoryAccount&) = delete;

    std::size_t held() const { return held_; }
    std::size_t peak() const { return peak_; }
    std::size_t budget() const { return budget_; }

    /// For memory taken by C code through hooks of its own, which cannot unwind: false, taking nothing, when the
    /// account refuses it.
    bool take(std::size_t bytes);
    void giveBack(std::size_t bytes);

    /// Whether `bytes` more would be refused, for the budget or because the job has been abandoned.
    bool refuses(std::size_t bytes) const;

    /// Charges the account with this thread's allocations while it lives, in place of the one charged before.
    class Charge {
    public:
        explicit Charge(MemoryAccount& account);
        ~Charge();
        Charge(const Charge&) = delete;
        Charge& operator=(const Charge&) = delete;

    private:
        MemoryAccount* previous_;
    };

    /// Lets the account refuse nothing while it lives, though it still counts: for code that must not throw, such as
    /// destroying what the work has made, which may allocate in destructors that cannot unwind.
    class Lenient {
    public:
        explicit Lenient(MemoryAccount& account)
            : account_(account), wasRefusing_(std::exchange(account.refusing_, false))
        {
        }
        ~Lenient() { account_.refusing_ = wasRefusing_; }
        Lenient(const Lenient&) = delete;
        Lenient& operator=(const Lenient&) = delete;

    private:
        MemoryAccount& account_;
        bool wasRefusing_;
    };

    /// Charges no account while it lives: for freeing what the account did not pay for, and for calling C code that
    /// could not unwind from a refusal.
    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        MemoryAccount* previous_;
    };

    /// The account that this thread's allocations are charged to; null for most threads, the main one among them.
    static MemoryAccount* current();

    /// Called by the program's allocation functions with the block's size as malloc keeps it.
    void charge(std::size_t bytes) { peak_ = max(peak_, held_ += bytes); }
    void credit(std::size_t bytes) { held_ -= bytes < held_ ? bytes : held_; }

private:
    static constexpr std::size_t max(std::size_t a, std::size_t b) { return a < b ? b : a; }

    std::size_t budget_;
    std::size_t held_ = 0;
    std::size_t peak_ = 0;
    bool refusing_ = true;
};

/// Hands what the heap holds free back to the system, as far as the system's malloc can: after work that took much
/// and has let it go. Some milliseconds; not on the main thread.
void returnFreedMemory();

} // namespace engine
