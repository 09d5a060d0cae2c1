// The line budget of the art file: how much each item the art stream writes
// counts on the current physical line. A line break follows the first item
// that brings the count to 55. Several amounts differ from the bytes the item
// has; they are part of the format, since they decide where the breaks fall.
#pragma once

#include <cstdint>

namespace ansireel {

inline constexpr int kLineBudget = 55;

enum class ArtItem : uint8_t {
  kStart,
  kOpening,
  kCursorPosition,
  kColourForm,
  kCharacter,
  kTypedCharacter,
  kLineBreak,
  kScrollColourReset,
  kScrollCorner,
  kScrollBackToRow23,
  kRowCharacter,
  kHalfBlockColours,
  kHalfBlockVariantNormal,
  kHalfBlockVariantOther,
  kFillColourForm,
  kFillRowStart,
  kFillCharacter,
  kMusicString,
};

enum class BudgetRule : uint8_t {
  kAdds,              // the count grows by the amount
  kSetsTo,            // the count becomes the amount
  kSetsToLengthPlus,  // the count becomes the item's length plus the amount
};

struct BudgetEntry {
  ArtItem item;
  const char* writer;  // the item as the art file gets it
  BudgetRule rule;
  int16_t amount;
};

// clang-format off
// Each row's item is written by the ArtStream operation named on the right.
inline constexpr BudgetEntry kLineBudgetTable[] = {
    // item                            writer                                       rule                       amount       operation
    {ArtItem::kStart,                  "start values",                              BudgetRule::kSetsTo,            0},  // Create
    {ArtItem::kOpening,                "opening ESC[2J (4 bytes)",                  BudgetRule::kAdds,              6},  // Opening
    {ArtItem::kCursorPosition,         "cursor position ESC[RR;CCH",                BudgetRule::kAdds,              8},  // CursorTo
    {ArtItem::kColourForm,             "each art-file colour form",                 BudgetRule::kAdds,             10},  // ColourForm
    {ArtItem::kCharacter,              "a character",                               BudgetRule::kAdds,              1},  // Character
    {ArtItem::kTypedCharacter,         "typing a character (after its character)",  BudgetRule::kAdds,              1},  // TypedCharacter
    {ArtItem::kLineBreak,              "line break ESC[s CR LF ESC[u",              BudgetRule::kSetsTo,            3},  // CheckLineLength
    {ArtItem::kScrollColourReset,      "scroll step: colour reset",                 BudgetRule::kAdds,             10},  // ScrollStep
    {ArtItem::kScrollCorner,           "scroll step: ESC[25;80H and space",         BudgetRule::kAdds,              9},  // ScrollStep
    {ArtItem::kScrollBackToRow23,      "scroll step: ESC[23;01H (8 bytes)",         BudgetRule::kAdds,             10},  // ScrollStep
    {ArtItem::kRowCharacter,           "row writers, each character",               BudgetRule::kAdds,              1},  // Row, RowCharacter
    {ArtItem::kHalfBlockColours,       "half-block colour form",                    BudgetRule::kAdds,              8},  // HalfBlockColours
    {ArtItem::kHalfBlockVariantNormal, "half-block colour variant, Normal mode",    BudgetRule::kAdds,              9},  // HalfBlockVariant
    {ArtItem::kHalfBlockVariantOther,  "half-block colour variant, other modes",    BudgetRule::kAdds,             11},  // HalfBlockVariant
    {ArtItem::kFillColourForm,         "whole-screen fills: the colour form",       BudgetRule::kAdds,              0},  // FillColourForm
    {ArtItem::kFillRowStart,           "whole-screen fills: each row start",        BudgetRule::kAdds,              6},  // FillRowStart
    {ArtItem::kFillCharacter,          "whole-screen fills: each character",        BudgetRule::kAdds,              1},  // FillCharacter
    {ArtItem::kMusicString,            "music string",                              BudgetRule::kSetsToLengthPlus,  6},  // MusicString
};
// clang-format on
static_assert(sizeof(kLineBudgetTable) / sizeof(kLineBudgetTable[0]) == static_cast<int>(ArtItem::kMusicString) + 1);

constexpr bool InItemOrder() {
  int i = 0;
  for (const BudgetEntry& entry : kLineBudgetTable) {
    if (static_cast<int>(entry.item) != i++) return false;
  }
  return true;
}
static_assert(InItemOrder());

// The entry of an item.
constexpr const BudgetEntry& BudgetOf(ArtItem item) { return kLineBudgetTable[static_cast<int>(item)]; }

// The count after `item` (of `length` bytes where the rule needs it).
constexpr int16_t CountAfter(int16_t count, ArtItem item, int length = 0) {
  const BudgetEntry& entry = BudgetOf(item);
  switch (entry.rule) {
    case BudgetRule::kAdds: return static_cast<int16_t>(count + entry.amount);
    case BudgetRule::kSetsTo: return entry.amount;
    case BudgetRule::kSetsToLengthPlus: return static_cast<int16_t>(length + entry.amount);
  }
  return count;
}

}  // namespace ansireel
