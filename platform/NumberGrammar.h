// The one grammar of a number that a person types: in a box, a grid cell,
// an editable list, an input box or a field of a file edited by hand.
//
// The typing is first folded to one form (FoldedTyping): the full-width
// forms an input method gives ("２０", "－３．５", "１Ｅ３"), the minus signs
// it gives ("−", "ー", "‐") and the wide blanks become their ASCII forms.
// Nothing else is folded: a superscript, a circled or fractional digit, a
// digit of another script stays what it is and is no digit ("10²" is not
// 102, "1⁵" not 15, "①" not 1).
//
// Then the whole text must be one number (NumberOfText): blanks around it
// aside, an optional sign right before the digits, digits with at most one
// point, an optional exponent (E or D, as the files write it).  A text with
// anything more ("12abc", "1e2x", "2,400", "1.2.3", "1 2"), a blank after
// the sign ("- 5", which a file, whose items blanks separate, reads as two
// items), "0x10", "inf", "nan" or an empty text is no number: dropping what
// follows the digits would turn a typo into a value without a word.
//
// A number too large for a double ("1e309") is a number all the same, read
// as +-infinity, so that the range of the box or field it stands in refuses
// it by name, as it refuses any value beyond it; a number too near 0 for a
// double reads as 0, as the files read it.  No Qt, no locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The bytes of the whole UTF-8 character the text begins with; 0 when it
// begins with none (a byte of another encoding, a sequence cut short).
std::size_t Utf8Length(std::string_view text);

// The text, UTF-8, with the typing folded to the one form the grammar reads.
std::string FoldedTyping(std::string_view utf8);

// The number the whole text is, as it stands (no folding); none for
// anything else.  +-infinity for a number beyond the range of a double.
std::optional<double> NumberOfText(std::string_view text);

// The number the whole typed text is, once folded: NumberOfText(FoldedTyping(utf8)).
std::optional<double> TypedNumber(std::string_view utf8);

// The number the text begins with, as it stands (no folding), the rest
// dropped: blanks, tabs, CRs and line feeds anywhere are ignored, then an
// optional sign, digits with at most one point and an optional exponent (E
// or D) with its digits are taken ("12abc" is 12, "1 2" is 12, "4e" is 4);
// none when the text does not begin with a number.  +-infinity for a
// number beyond the range of a double.
std::optional<double> LeadingNumberOfText(std::string_view text);

// The number the folded text begins with (LeadingNumberOfText of
// FoldedTyping).  Only for a setting of a view (a drawing's magnification,
// a graph's axis), never for a value that is kept; its range is the box's
// to check, a number beyond a double (+-infinity) among what it refuses.
std::optional<double> LeadingTypedNumber(std::string_view utf8);
