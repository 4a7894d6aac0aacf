// A control's colours and border. A palette is a handle to a record that many controls may share: a child
// starts with its parent's, and gets a copy of its own with its first change.
#pragma once

#include <memory>

#include "foundation/TmyString.h"
#include "toolkit/Look.h"

class TmyControl;

enum class PaletteEntry : int32_t {
    All = -1,  // only as a notice: any entry may have changed
    Face = 0,
    Field = 1,
    Text = 2,
    DisabledText = 3,
    BorderWidth = 4,
    BorderStyle = 5,
    BorderShade = 6,
    Emboss = 7,
    Frame = 8,
    // These exist once a control has asked for them with SetEntryCount.
    Selection = 9,
    HeaderText = 10,
};

// Whether a palette goes on using one record together with others.
enum class Sharing { Shared, Private };

class TmyPalette {
public:
    static constexpr uint32_t kBasicEntryCount = 9;

    // A control's. Without a source it has the values of Look{}.
    TmyPalette(TmyControl* owner, const TmyPalette* source, Sharing sharing);
    // A style, which belongs to no control.
    TmyPalette(const TmyString& name, const Look& look);
    TmyPalette(const TmyPalette&) = delete;
    TmyPalette& operator=(const TmyPalette&) = delete;
    ~TmyPalette();

    // Follows the source's record, or takes its values. The owner hears of it through its setters.
    void Assign(const TmyPalette& source, Sharing sharing = Sharing::Shared);

    // Shared changes the entry for all who use the record, and so does any change to a style. Each of those
    // controls hears of it through SetColor and the entry's own setter.
    void SetEntry(PaletteEntry entry, uint32_t value, Sharing sharing = Sharing::Private);
    // 0 beyond the count.
    uint32_t GetEntry(PaletteEntry entry) const;
    Look GetLook() const;

    void MakePrivate();

    // At least kBasicEntryCount. New entries are 0.
    void SetEntryCount(uint32_t count);
    uint32_t GetEntryCount() const;

    TmyString GetName() const;

private:
    struct Record;

    void Use(std::shared_ptr<Record> record);

    TmyControl* owner_ = nullptr;
    std::shared_ptr<Record> record_;
};
