/*
 * Builds a small modal dialog with the product name, a version line and an OK button. The
 * constructor styles the window, fills it and then centres it over its owner, and the version text
 * is read from the module's file while the controls are made. The OK button and the
 * MSG_CLOSE_ABOUT message end the modal loop in the same way, so other code can dismiss the box
 * with a message.
 */
#include "plugin/FAbout.h"

#include "forms/FormLook.h"
#include "forms/Messages.h"
#include "foundation/Paths.h"
#include "foundation/TmyApplication.h"
#include "plugin/Names.h"

namespace {
constexpr SIZE kClientSize{353, 135};
constexpr COLORREF kNameColor = 0x0400F2;
}  // namespace

FAbout::FAbout(TmyComponent& owner)
    : TmyComponent("About", kDialogStyle, 0, 0, 0, kClientSize.cx, kClientSize.cy, owner.Window()),
      nameFont_(CreateArial(18, FW_MEDIUM)),
      versionFont_(CreateArial(14, FW_NORMAL)) {
    StyleDialog(*this);
    CreateControls();
    CenterOver(*this, owner.Window());
}

TmyString FAbout::ReadVersion() {
    const TmyString file = TmyModulePath(Application().ModuleInstance());
    // A size of 0 means that the file has no version resource. The block is then empty, version
    // stays zeroed and the text becomes "Version 0.00".
    std::vector<std::byte> block(GetFileVersionInfoSizeA(file.CStr(), nullptr));
    VS_FIXEDFILEINFO version{};
    void* found = nullptr;
    UINT size = 0;
    if (!block.empty() && GetFileVersionInfoA(file.CStr(), 0, block.size(), block.data()) &&
        VerQueryValueA(block.data(), "\\", &found, &size) && size >= sizeof version) {
        // VerQueryValueA returns a pointer into block, so the structure is copied out before block
        // is freed.
        version = *static_cast<const VS_FIXEDFILEINFO*>(found);
    }
    TmyString text;
    text.Format("Version %u.%u%u", HIWORD(version.dwFileVersionMS), LOWORD(version.dwFileVersionMS),
                HIWORD(version.dwFileVersionLS));
    return text;
}

void FAbout::CreateControls() {
    SetClientSize(kClientSize.cx, kClientSize.cy);
    const auto addLine = [this](const TmyString& text, HFONT font, int y) {
        Tmy_Label* label = AddLabel(this, text, 0, y);
        // The width is known only after the font is set and the label fitted, so the label starts
        // at x 0 and is centred afterwards: one 153 wide goes to (353 - 153) / 2 = 100.
        label->SetFont(font);
        label->FitToText();
        label->Move((kClientSize.cx - label->GetWidth()) / 2, y);
        return label;
    };
    Tmy_Label* name = addLine(kProductName, nameFont_.Get(), 5);
    name->SetTextColor(kNameColor);
    addLine(ReadVersion(), versionFont_.Get(), name->Bounds().bottom + 10);
    AddButton(this, "OK", (kClientSize.cx - kButtonWidth) / 2, kClientSize.cy - 55,
              [this] { EndModal(IDOK); });
}

LRESULT FAbout::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CLOSE_ABOUT) {
        EndModal(IDOK);
        return 0;
    }
    return TmyComponent::WndProc(message, wParam, lParam);
}
