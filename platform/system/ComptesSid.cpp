/*
 * Turns a SID into text and into an account name. The text form is first compared with a fixed
 * table of well-known SIDs; failing that, authority 22 leads to the system's user or group
 * database, with the host's name as domain. The outputs are written only once a name is found.
 */
#include "platform/system/ComptesSid.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/Sddl.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace plateforme {

namespace {

struct TCompteConnu {
    const Char* Sid;
    const Char* Domaine;
    const Char* Nom;
};

constexpr TCompteConnu kComptesConnus[] = {
    {u"S-1-1-0", u"", u"Tout le monde"},
    {u"S-1-2-0", u"", u"LOCAL"},
    {u"S-1-3-0", u"", u"CREATEUR PROPRIETAIRE"},
    {u"S-1-3-1", u"", u"GROUPE CREATEUR"},
    {u"S-1-5-2", u"AUTORITE NT", u"RESEAU"},
    {u"S-1-5-4", u"AUTORITE NT", u"INTERACTIF"},
    {u"S-1-5-6", u"AUTORITE NT", u"SERVICE"},
    {u"S-1-5-7", u"AUTORITE NT", u"ANONYMOUS LOGON"},
    {u"S-1-5-11", u"AUTORITE NT", u"Utilisateurs authentifiés"},
    {u"S-1-5-18", u"AUTORITE NT", u"Système"},
    {u"S-1-5-19", u"AUTORITE NT", u"SERVICE LOCAL"},
    {u"S-1-5-20", u"AUTORITE NT", u"SERVICE RÉSEAU"},
    {u"S-1-5-32-544", u"BUILTIN", u"Administrateurs"},
    {u"S-1-5-32-545", u"BUILTIN", u"Utilisateurs"},
    {u"S-1-5-32-546", u"BUILTIN", u"Invités"},
};

String NomHote() {
    // The last byte is kept out of the call, so even a cut name ends with a zero. The domain part
    // is dropped: "hote.exemple.lan" gives "hote".
    char nom[256] = {};
    if (::gethostname(nom, sizeof(nom) - 1) != 0) return String();
    String texte = DeUtf8(nom);
    if (const size_t point = texte.find(u'.'); point != String::npos) texte.resize(point);
    return texte;
}

} // namespace

String TexteDuSid(const TSidSddl& ASid) {
    // An authority that needs more than 32 bits is written in hexadecimal, a smaller one in
    // decimal, as in "S-1-22-1-1000".
    String texte = u"S-1-" + (ASid.Autorite >> 32 ? u"0x" + EntierEnHexa(ASid.Autorite, 12, true)
                                                  : UIntToStr(ASid.Autorite));
    for (uint32_t s : ASid.SousAutorites)
        texte += u"-" + UIntToStr(s);
    return texte;
}

bool NommerCompteSid(const TSidSddl& ASid, String& ADomaine, String& ANom) {
    const String texte = TexteDuSid(ASid);
    for (const TCompteConnu& c : kComptesConnus)
        if (texte == c.Sid) {
            ADomaine = c.Domaine;
            ANom = c.Nom;
            return true;
        }
    if (ASid.Autorite != 22 || ASid.SousAutorites.size() != 2) return false;
    // Holds the strings that the found entry points to, so the name is converted before this
    // buffer goes.
    std::vector<char> tampon(16384);
    const uint32_t id = ASid.SousAutorites[1];
    if (ASid.SousAutorites[0] == 1) {
        passwd entree{};
        passwd* trouve = nullptr;
        // An unknown id is no error for getpwuid_r: it answers 0 with a null result, hence both
        // tests.
        if (getpwuid_r(id, &entree, tampon.data(), tampon.size(), &trouve) != 0 || !trouve)
            return false;
        ANom = DeUtf8(trouve->pw_name);
    } else if (ASid.SousAutorites[0] == 2) {
        group entree{};
        group* trouve = nullptr;
        if (getgrgid_r(id, &entree, tampon.data(), tampon.size(), &trouve) != 0 || !trouve)
            return false;
        ANom = DeUtf8(trouve->gr_name);
    } else {
        return false;
    }
    ADomaine = NomHote();
    return true;
}

} // namespace plateforme
