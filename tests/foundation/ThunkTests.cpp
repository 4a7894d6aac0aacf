#include <gtest/gtest.h>

#include "foundation/TmyApplication.h"
#include "foundation/WindowClass.h"

namespace {

struct Recorder {
    HWND window = nullptr;
    std::vector<UINT> messages;

    static LRESULT CALLBACK Procedure(Recorder* self, UINT message, WPARAM wParam, LPARAM lParam) {
        self->messages.push_back(message);
        return message == WM_USER ? static_cast<LRESULT>(wParam) - lParam
                                  : DefWindowProcA(self->window, message, wParam, lParam);
    }
};

}  // namespace

TEST(Thunk, CarriesAWindowsMessagesToItsControlUntilFreed) {
    Recorder recorder;
    TmyThunk* thunk = Application().AllocThunk(Recorder::Procedure, &recorder);
    ASSERT_NE(thunk, nullptr);
    const PendingWindow pending(recorder.window, *thunk);
    const HWND window = CreateWindowExA(0, kComponentClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        Application().ModuleInstance(), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(recorder.window, window);
    EXPECT_EQ(recorder.messages.at(0), UINT{WM_NCCREATE});
    EXPECT_EQ(SendMessageA(window, WM_USER, 50, 8), 42);

    Application().FreeThunk(thunk);
    recorder.messages.clear();
    EXPECT_EQ(SendMessageA(window, WM_USER, 50, 8), 0);
    DestroyWindow(window);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(Thunk, SlotsRunOutAndAreReused) {
    Recorder recorder;
    std::vector<TmyThunk*> thunks;
    while (TmyThunk* thunk = Application().AllocThunk(Recorder::Procedure, &recorder)) {
        thunks.push_back(thunk);
    }
    ASSERT_EQ(thunks.size(), 5041u);
    EXPECT_EQ(thunks.back()->As<WNDPROC>()(nullptr, WM_USER, 3, 1), 2);
    EXPECT_EQ(Application().ControlByThunk(thunks.back()), &recorder);
    EXPECT_EQ(Application().ControlByThunk(thunks.back() + 1), nullptr);
    EXPECT_EQ(Application().ControlByThunk(reinterpret_cast<char*>(thunks[1]) + 1), nullptr);

    Application().FreeThunk(thunks[100]);
    EXPECT_EQ(Application().AllocThunk(Recorder::Procedure, &recorder), thunks[100]);
    for (TmyThunk* thunk : thunks) {
        Application().FreeThunk(thunk);
    }
}
