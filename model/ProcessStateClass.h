#pragma once

// State shared by the whole process, one per State type: made on first use and kept until the
// program ends. Everything runs on the user-interface thread, so it is not locked. Reset returns
// it to its first state, so that tests do not depend on the order they run in.
template <typename State>
class ProcessStateClass {
public:
    static State& Get() {
        static State state;
        return state;
    }
    static void Reset() { Get() = State{}; }
};
