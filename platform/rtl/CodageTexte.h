#pragma once
// The run time's text encodings: UTF-8, UTF-16 in both byte orders, ASCII and the ANSI
// code page of the system (Windows-1252, the French code page).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"

#include <cstdint>
#include <vector>

class TEncoding : public TObject {
    KT_CLASSE(TEncoding, TObject)
public:
    virtual std::vector<uint8_t> GetBytes(std::u16string_view ATexte) const = 0;
    // Bytes that cannot be decoded become U+FFFD.
    virtual String GetString(const uint8_t* AOctets, size_t ATaille) const = 0;
    String GetString(const std::vector<uint8_t>& AOctets) const {
        return GetString(AOctets.data(), AOctets.size());
    }
    // The byte-order mark written in front of a file in this encoding (empty when none).
    virtual std::vector<uint8_t> GetPreamble() const { return {}; }
    virtual String EncodingName() const = 0;
    // The Windows code page number.
    virtual uint32_t CodePage() const = 0;

    // Shared instances, never freed.
    static const TEncoding* UTF8();
    static const TEncoding* Unicode();          // UTF-16 little-endian
    static const TEncoding* BigEndianUnicode(); // UTF-16 big-endian
    static const TEncoding* ASCII();
    static const TEncoding* ANSI(); // Windows-1252
    static const TEncoding* Default() { return ANSI(); }

    // The encoding whose byte-order mark begins the bytes, with the mark's length; null
    // when none does.
    static const TEncoding* DetecterPreambule(const uint8_t* AOctets, size_t ATaille,
                                              size_t& ALongueur);

protected:
    TEncoding() = default;
};
