#pragma once
// A text a node rarely has (an id, a class, a handler, a title, a link, a font name): one
// pointer in the node, null when empty, the characters in a shared record that copies only
// count, as the inheritance copies a parent's link and font name into each child.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <utility>

class TTexteRare {
public:
    TTexteRare() noexcept = default;
    TTexteRare(const String& ATexte);
    TTexteRare(String&& ATexte);
    TTexteRare(const char16_t* ATexte);
    TTexteRare(const TTexteRare& AAutre) noexcept : FRecord(AAutre.FRecord) {
        if (FRecord != nullptr) Prendre();
    }
    TTexteRare(TTexteRare&& AAutre) noexcept : FRecord(AAutre.FRecord) { AAutre.FRecord = nullptr; }
    // Most nodes' texts are empty: the null test stays inline.
    ~TTexteRare() {
        if (FRecord != nullptr) Lacher();
    }
    TTexteRare& operator=(const TTexteRare& AAutre) noexcept {
        if (AAutre.FRecord != FRecord) Affecter(AAutre);
        return *this;
    }
    TTexteRare& operator=(TTexteRare&& AAutre) noexcept;
    TTexteRare& operator=(const String& ATexte) { return *this = TTexteRare(ATexte); }
    TTexteRare& operator=(String&& ATexte) { return *this = TTexteRare(std::move(ATexte)); }
    TTexteRare& operator=(const char16_t* ATexte) { return *this = TTexteRare(ATexte); }

    const String& Texte() const noexcept;
    operator const String&() const noexcept { return Texte(); }

    bool empty() const noexcept { return FRecord == nullptr; }
    size_t size() const noexcept { return Texte().size(); }
    size_t length() const noexcept { return size(); }
    void clear() noexcept {
        if (FRecord != nullptr) Lacher();
    }
    const char16_t* c_str() const noexcept { return Texte().c_str(); }
    const char16_t* data() const noexcept { return Texte().data(); }
    char16_t operator[](size_t AIndex) const noexcept { return Texte()[AIndex]; }
    String::const_iterator begin() const noexcept { return Texte().begin(); }
    String::const_iterator end() const noexcept { return Texte().end(); }

    friend bool operator==(const TTexteRare& A, const TTexteRare& B) noexcept {
        return A.FRecord == B.FRecord || A.Texte() == B.Texte();
    }
    friend bool operator==(const TTexteRare& A, const String& B) noexcept { return A.Texte() == B; }
    friend bool operator==(const TTexteRare& A, const char16_t* B) noexcept {
        return A.Texte() == B;
    }
    friend String operator+(const String& A, const TTexteRare& B) { return A + B.Texte(); }
    friend String operator+(const char16_t* A, const TTexteRare& B) { return A + B.Texte(); }
    friend String operator+(const TTexteRare& A, const String& B) { return A.Texte() + B; }
    friend String operator+(const TTexteRare& A, const char16_t* B) { return A.Texte() + B; }

private:
    struct TRecord;
    void Prendre() noexcept;
    void Lacher() noexcept;
    void Affecter(const TTexteRare& AAutre) noexcept;
    TRecord* FRecord = nullptr;
};
