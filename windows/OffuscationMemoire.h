#pragma once
// Secrets kept in memory in obfuscated form (logins, passwords): the clear text exists only
// while a routine works on it. The obfuscation uses a key drawn once per process, so the
// obfuscated bytes are meaningless outside the process that made them; a check value
// detects damaged bytes.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"

extern const Char* const RS_OffuscationEndommagee; // "Les données offusquées sont endommagées"

class EDesoffuscation : public Exception {
    KT_EXCEPTION(EDesoffuscation, Exception)
};

namespace OffuscationMemoire {

TBytes Offusquer(const TBytes& AClair);
// Raises EDesoffuscation when the bytes were not made by Offusquer in this process or were
// altered since.
TBytes Desoffusquer(const TBytes& AOffusque);

// Overwrites the text or the bytes before they are dropped.
void Effacer(String& ATexte);
void Effacer(TBytes& AOctets);

} // namespace OffuscationMemoire

// A text held obfuscated; Octets are the obfuscated bytes of its UTF-8 form.
struct TypeTexteOffusque {
    TBytes Octets;

    static TypeTexteOffusque DepuisClair(const String& ATexte);
    // The clear text; raises EDesoffuscation when the bytes are damaged. An empty holder
    // (never set) gives the empty text.
    String EnClair() const;
};

struct TypeLoginOffusque : TypeTexteOffusque {
    static TypeLoginOffusque DepuisClair(const String& ATexte) {
        return {TypeTexteOffusque::DepuisClair(ATexte)};
    }
};

struct TypeMotDePasseOffusque : TypeTexteOffusque {
    static TypeMotDePasseOffusque DepuisClair(const String& ATexte) {
        return {TypeTexteOffusque::DepuisClair(ATexte)};
    }
};
