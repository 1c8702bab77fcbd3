/*
 * Turns security descriptors between three forms, SDDL text, the Windows binary layouts and Unix
 * file ownership with mode bits, and offers Windows-like calls on top. The text, binary and file
 * functions each convert to or from TDescripteurSddl, so a conversion between two outer forms
 * passes through that model. Going to a file, a DACL is reduced to owner and group bits and its
 * finer rights are lost. Failures are reported through the last error or a returned error code,
 * depending on the call. Blocks handed to callers come from LocalAlloc and are released with
 * LocalFree.
 */
#include "platform/system/Sddl.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/OrdreOctets.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plateforme {

namespace {

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// --- tables ----------------------------------------------------------------------------------

struct TAlias {
    const char16_t* Nom;
    const char16_t* Sid;
};

// Read both ways: LireSidSddl goes from name to SID, EcrireSidSddl from SID to name. The second
// compares text, so a SID here must be spelled exactly as EcrireSidSddl composes it, with decimal
// numbers and no leading zeros, or its alias is never written.
constexpr TAlias kAliasSid[] = {
    {u"WD", u"S-1-1-0"},      {u"CO", u"S-1-3-0"},      {u"CG", u"S-1-3-1"},
    {u"OW", u"S-1-3-4"},      {u"NU", u"S-1-5-2"},      {u"IU", u"S-1-5-4"},
    {u"SU", u"S-1-5-6"},      {u"AN", u"S-1-5-7"},      {u"ED", u"S-1-5-9"},
    {u"PS", u"S-1-5-10"},     {u"AU", u"S-1-5-11"},     {u"RC", u"S-1-5-12"},
    {u"SY", u"S-1-5-18"},     {u"LS", u"S-1-5-19"},     {u"NS", u"S-1-5-20"},
    {u"BA", u"S-1-5-32-544"}, {u"BU", u"S-1-5-32-545"}, {u"BG", u"S-1-5-32-546"},
    {u"PU", u"S-1-5-32-547"}, {u"AO", u"S-1-5-32-548"}, {u"SO", u"S-1-5-32-549"},
    {u"PO", u"S-1-5-32-550"}, {u"BO", u"S-1-5-32-551"}, {u"RE", u"S-1-5-32-552"},
    {u"RU", u"S-1-5-32-554"}, {u"RD", u"S-1-5-32-555"}, {u"NO", u"S-1-5-32-556"},
    {u"AC", u"S-1-15-2-1"},   {u"LW", u"S-1-16-4096"},  {u"ME", u"S-1-16-8192"},
    {u"HI", u"S-1-16-12288"}, {u"SI", u"S-1-16-16384"},
};

// One row of the code tables below. Reading looks up Nom and writing looks up Valeur, so where two
// rows share a value the order of the rows decides which name is written.
struct TNomValeur {
    const char16_t* Nom;
    uint32_t Valeur;
};

// These codes are matched against the first field of an ACE alone. The same letters can mean
// something else in another field: "AU" is an audit entry here and S-1-5-11 in the SID field.
constexpr TNomValeur kTypesAce[] = {
    {u"A", ACCESS_ALLOWED_ACE_TYPE},          {u"D", ACCESS_DENIED_ACE_TYPE},
    {u"AU", SYSTEM_AUDIT_ACE_TYPE},           {u"AL", SYSTEM_ALARM_ACE_TYPE},
    {u"OA", ACCESS_ALLOWED_OBJECT_ACE_TYPE},  {u"OD", ACCESS_DENIED_OBJECT_ACE_TYPE},
    {u"OU", SYSTEM_AUDIT_OBJECT_ACE_TYPE},    {u"OL", SYSTEM_ALARM_OBJECT_ACE_TYPE},
    {u"ML", SYSTEM_MANDATORY_LABEL_ACE_TYPE},
};

// In the order they are written.
constexpr TNomValeur kDrapeauxAce[] = {
    {u"OI", OBJECT_INHERIT_ACE},
    {u"CI", CONTAINER_INHERIT_ACE},
    {u"NP", NO_PROPAGATE_INHERIT_ACE},
    {u"IO", INHERIT_ONLY_ACE},
    {u"ID", INHERITED_ACE},
    {u"SA", SUCCESSFUL_ACCESS_ACE_FLAG},
    {u"FA", FAILED_ACCESS_ACE_FLAG},
};

// Written alone when the mask is exactly one of them (KX equals KR: KR is written).
constexpr TNomValeur kDroitsComposes[] = {
    {u"FA", FILE_ALL_ACCESS},
    {u"FR", FILE_GENERIC_READ},
    {u"FW", FILE_GENERIC_WRITE},
    {u"FX", FILE_GENERIC_EXECUTE},
    {u"KA", 0xF003F},
    {u"KR", 0x20019},
    {u"KW", 0x20006},
    {u"KX", 0x20019},
};

// Written in this order to cover a mask.
constexpr TNomValeur kDroitsSimples[] = {
    {u"GA", GENERIC_ALL}, {u"GR", GENERIC_READ}, {u"GW", GENERIC_WRITE}, {u"GX", GENERIC_EXECUTE},
    {u"CC", 0x1},         {u"DC", 0x2},          {u"LC", 0x4},           {u"SW", 0x8},
    {u"RP", 0x10},        {u"WP", 0x20},         {u"DT", 0x40},          {u"LO", 0x80},
    {u"CR", 0x100},       {u"SD", 0x10000},      {u"RC", 0x20000},       {u"WD", 0x40000},
    {u"WO", 0x80000},     {u"NR", 0x1},          {u"NW", 0x2},           {u"NX", 0x4},
};

// Gives false so that a caller can set the error and leave in one statement. In the functions that
// give a BOOL, that false converts to FALSE.
bool Refuser() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

bool EstBlanc(Char c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// SDDL is read without regard to case or blanks.
String Normaliser(std::u16string_view t) {
    String r;
    for (Char c : t)
        if (!EstBlanc(c)) r += (c >= u'a' && c <= u'z') ? static_cast<Char>(c - u'a' + u'A') : c;
    return r;
}

// A range test, which holds because the four object types have consecutive values. These types
// carry a flags word and up to two GUIDs between the mask and the SID, so both the text and the
// binary code ask here first.
bool EstObjet(uint8_t AType) {
    return AType >= ACCESS_ALLOWED_OBJECT_ACE_TYPE && AType <= SYSTEM_ALARM_OBJECT_ACE_TYPE;
}

// Decimal, or hexadecimal after "0x"; no blank, no sign.
bool LireNombre(std::u16string_view t, uint64_t& v, uint64_t limite) {
    return LireNaturel(t, {.ZeroX = true, .Maximum = limite}, v);
}

String Hexa(uint64_t v) {
    return u"0x" + EntierEnHexa(v, 1, false);
}

// GUIDs in SDDL have no braces.
bool LireGuid(std::u16string_view t, std::optional<TGUID>& g) {
    // An empty field is valid and leaves the optional empty, which differs from a GUID made of
    // zeros. Otherwise the text must have the 36 characters of a GUID without braces, and they are
    // added back for the conversion.
    g.reset();
    if (t.empty()) return true;
    if (t.size() != 36) return false;
    TGUID valeur;
    if (!EssayerStringToGUID(u"{" + String(t) + u"}", valeur)) return false;
    g = valeur;
    return true;
}

String EcrireGuid(const TGUID& g) {
    String t = GUIDToString(g);
    String r;
    // Drops the brace at each end and lowers the hexadecimal letters, the reverse of what LireGuid
    // adds.
    for (Char c : t.substr(1, t.size() - 2))
        r += (c >= u'A' && c <= u'F') ? static_cast<Char>(c - u'A' + u'a') : c;
    return r;
}

// Reads either one number or a run of two-letter names whose values are combined. "RCWD" gives
// 0x20000 | 0x40000 = 0x60000. An empty field is refused, so a mask of zero has to be written as a
// number.
bool LireDroits(std::u16string_view t, ACCESS_MASK& m) {
    m = 0;
    if (t.empty()) return false;
    // No right has a name starting with a digit, so the first character is enough to choose the
    // numeric form.
    if (t[0] >= u'0' && t[0] <= u'9') {
        uint64_t v;
        if (!LireNombre(t, v, 0xFFFFFFFFu)) return false;
        m = static_cast<ACCESS_MASK>(v);
        return true;
    }
    if (t.size() % 2 != 0) return false;
    for (size_t i = 0; i < t.size(); i += 2) {
        const std::u16string_view jeton = t.substr(i, 2);
        bool trouve = false;
        for (const auto& d : kDroitsComposes)
            if (jeton == d.Nom) {
                m |= d.Valeur;
                trouve = true;
                break;
            }
        if (!trouve)
            for (const auto& d : kDroitsSimples)
                if (jeton == d.Nom) {
                    m |= d.Valeur;
                    trouve = true;
                    break;
                }
        // One unknown pair refuses the whole field. The bits gathered so far stay in m, so m means
        // nothing after a failure.
        if (!trouve) return false;
    }
    return true;
}

// Mandatory labels name their rights NR, NW, NX; other entries never do.
String EcrireDroits(ACCESS_MASK m, bool AEtiquette) {
    if (!AEtiquette)
        for (const auto& d : kDroitsComposes)
            if (m == d.Valeur) return d.Nom;
    String r;
    ACCESS_MASK reste = m;
    for (const auto& d : kDroitsSimples) {
        const bool droitEtiquette = d.Nom[0] == u'N';
        // NR, NW and NX share the values of CC, DC and LC, and this test keeps the two sets apart.
        // The generic rights, from 0x10000000 up, pass for both kinds of entry.
        if (d.Valeur < 0x10000000 && droitEtiquette != AEtiquette) continue;
        if ((reste & d.Valeur) == d.Valeur) {
            r += d.Nom;
            // Covered bits are taken out so that a later row with the same bits is not written as
            // well, and so that what remains shows whether the names were enough.
            reste &= ~d.Valeur;
        }
    }
    // A zero mask would give an empty field, which LireDroits refuses, so it is written as a
    // number too.
    if (reste != 0 || m == 0) return Hexa(m);
    return r;
}

// The tokens between ';' of an ACE body.
std::vector<std::u16string_view> Champs(std::u16string_view t) {
    std::vector<std::u16string_view> r;
    size_t debut = 0;
    for (;;) {
        const size_t fin = t.find(u';', debut);
        r.push_back(t.substr(debut, fin == std::u16string_view::npos ? fin : fin - debut));
        if (fin == std::u16string_view::npos) break;
        debut = fin + 1;
    }
    return r;
}

// Reads the six fields between the parentheses: type, flags, rights, object GUID, inherited object
// GUID, SID. Most refusals here set no last error; LireSddl does that when the failure reaches it.
bool LireAce(std::u16string_view corps, TAceSddl& ace) {
    const auto champs = Champs(corps);
    if (champs.size() != 6) return false;
    bool trouve = false;
    for (const auto& t : kTypesAce)
        if (champs[0] == t.Nom) {
            ace.Type = static_cast<uint8_t>(t.Valeur);
            trouve = true;
        }
    if (!trouve) return false;
    std::u16string_view drapeaux = champs[1];
    ace.Drapeaux = 0;
    while (!drapeaux.empty()) {
        bool connu = false;
        for (const auto& d : kDrapeauxAce)
            if (drapeaux.substr(0, 2) == d.Nom) {
                ace.Drapeaux |= static_cast<uint8_t>(d.Valeur);
                connu = true;
            }
        if (!connu) return false;
        drapeaux.remove_prefix(2);
    }
    if (!LireDroits(champs[2], ace.Droits)) return false;
    if (!LireGuid(champs[3], ace.TypeObjet) || !LireGuid(champs[4], ace.TypeHerite)) return false;
    // A GUID on an ordinary type has no place in the binary layout and AclBinaire would drop it,
    // so it is refused here.
    if (!EstObjet(ace.Type) && (ace.TypeObjet || ace.TypeHerite)) return false;
    return LireSidSddl(champs[5], ace.Sid);
}

String EcrireAce(const TAceSddl& ace) {
    // Empty fields still get their separator, because LireAce wants exactly six. Full access for
    // BU, inherited by files and folders, becomes "(A;OICI;FA;;;BU)".
    String r = u"(";
    for (const auto& t : kTypesAce)
        if (ace.Type == t.Valeur) r += t.Nom;
    r += u';';
    for (const auto& d : kDrapeauxAce)
        if (ace.Drapeaux & d.Valeur) r += d.Nom;
    r += u';';
    r += EcrireDroits(ace.Droits, ace.Type == SYSTEM_MANDATORY_LABEL_ACE_TYPE);
    r += u';';
    if (ace.TypeObjet) r += EcrireGuid(*ace.TypeObjet);
    r += u';';
    if (ace.TypeHerite) r += EcrireGuid(*ace.TypeHerite);
    r += u';';
    r += EcrireSidSddl(ace.Sid);
    return r + u")";
}

// A part starts at one of the four letters followed by a colon. Testing the colon too is what ends
// a SID correctly: in "O:BAG:BU" the owner stops before "G:", giving "BA".
bool EstDebutPartie(std::u16string_view t, size_t i) {
    return i + 1 < t.size() && t[i + 1] == u':' &&
           (t[i] == u'O' || t[i] == u'G' || t[i] == u'D' || t[i] == u'S');
}

// Reads the control flags, then the entries, starting at i, and leaves i on the first character it
// did not use. LireSddl then demands that a new part begins there, which catches stray text after
// the last entry.
bool LireAcl(std::u16string_view t, size_t& i, TAclSddl& acl) {
    acl = TAclSddl{};
    // Presence is recorded even when nothing follows "D:". Such a DACL is present and empty, so it
    // grants nothing, unlike a null one, which restricts nothing.
    acl.Presente = true;
    while (i < t.size() && t[i] != u'(' && !EstDebutPartie(t, i)) {
        const std::u16string_view reste = t.substr(i);
        if (reste.starts_with(u"NO_ACCESS_CONTROL")) {
            acl.Nulle = true;
            // 17 is the length of "NO_ACCESS_CONTROL"; the two must change together.
            i += 17;
        } else if (reste.starts_with(u"AR")) {
            acl.HeritageAutoRequis = true;
            i += 2;
        } else if (reste.starts_with(u"AI")) {
            acl.HeriteeAutomatiquement = true;
            i += 2;
        } else if (reste.starts_with(u"P")) {
            acl.Protegee = true;
            i += 1;
        } else {
            return false;
        }
    }
    while (i < t.size() && t[i] == u'(') {
        const size_t fin = t.find(u')', i);
        if (fin == std::u16string_view::npos) return false;
        TAceSddl ace;
        if (!LireAce(t.substr(i + 1, fin - i - 1), ace)) return false;
        acl.Entrees.push_back(std::move(ace));
        i = fin + 1;
    }
    // A null ACL has no entries.
    return !(acl.Nulle && !acl.Entrees.empty());
}

String EcrireAcl(const TAclSddl& acl) {
    String r;
    if (acl.Protegee) r += u"P";
    if (acl.HeritageAutoRequis) r += u"AR";
    if (acl.HeriteeAutomatiquement) r += u"AI";
    if (acl.Nulle) return r + u"NO_ACCESS_CONTROL";
    for (const auto& ace : acl.Entrees)
        r += EcrireAce(ace);
    return r;
}

// --- binary writing --------------------------------------------------------------------------

// Reads a SID of at most ALimite bytes; gives its size, 0 when malformed.
size_t LireSidBorne(const uint8_t* p, size_t ALimite, TSidSddl& sid) {
    if (ALimite < 8 || p[0] != 1 || p[1] > 15) return 0;
    const size_t taille = 8 + 4u * p[1];
    if (taille > ALimite) return 0;
    sid.Autorite = 0;
    // The authority has its high byte first, while the sub-authorities after it have their low
    // byte first.
    for (int k = 2; k < 8; ++k)
        sid.Autorite = (sid.Autorite << 8) | p[k];
    sid.SousAutorites.clear();
    for (size_t k = 0; k < p[1]; ++k)
        sid.SousAutorites.push_back(LireLE32(p + 8 + 4 * k));
    return taille;
}

// Gives a reference that stays valid for the rest of the program, so comparisons need not parse
// the text again. A name not tested below gives BU: a new alias needs a field, a line that fills
// it and a test.
const TSidSddl& SidAlias(const char16_t* ANom) {
    // Built once: the aliases the file rules name.
    struct TSids {
        TSidSddl WD, CO, CG, OW, AU, IU, SY, BA, BU;
    };
    static const TSids kSids = [] {
        TSids s;
        s.WD = SidDepuisTexte(u"WD");
        s.CO = SidDepuisTexte(u"CO");
        s.CG = SidDepuisTexte(u"CG");
        s.OW = SidDepuisTexte(u"OW");
        s.AU = SidDepuisTexte(u"AU");
        s.IU = SidDepuisTexte(u"IU");
        s.SY = SidDepuisTexte(u"SY");
        s.BA = SidDepuisTexte(u"BA");
        s.BU = SidDepuisTexte(u"BU");
        return s;
    }();
    const std::u16string_view n = ANom;
    if (n == u"WD") return kSids.WD;
    if (n == u"CO") return kSids.CO;
    if (n == u"CG") return kSids.CG;
    if (n == u"OW") return kSids.OW;
    if (n == u"AU") return kSids.AU;
    if (n == u"IU") return kSids.IU;
    if (n == u"SY") return kSids.SY;
    if (n == u"BA") return kSids.BA;
    return kSids.BU;
}

// Recognises S-1-22-1-uid for a user (ASorte 1) and S-1-22-2-gid for a group (ASorte 2), the forms
// SidUtilisateurUnix and SidGroupeUnix build. AId is written only when the SID matches.
bool EstSidUnix(const TSidSddl& sid, uint32_t ASorte, uint32_t& AId) {
    if (sid.Autorite != 22 || sid.SousAutorites.size() != 2 || sid.SousAutorites[0] != ASorte)
        return false;
    AId = sid.SousAutorites[1];
    return true;
}

// --- files -----------------------------------------------------------------------------------

constexpr uint32_t kLecture = 4, kEcriture = 2, kExecution = 1;

// One right of a kind is enough for the whole Unix bit: append without write still gives write, as
// a mode cannot tell them apart. Attribute and control rights alone give nothing.
uint32_t BitsDepuisDroits(ACCESS_MASK m) {
    uint32_t b = 0;
    if (m & (GENERIC_ALL | GENERIC_READ | FILE_READ_DATA)) b |= kLecture;
    if (m & (GENERIC_ALL | GENERIC_WRITE | FILE_WRITE_DATA | FILE_APPEND_DATA)) b |= kEcriture;
    if (m & (GENERIC_ALL | GENERIC_EXECUTE | FILE_EXECUTE)) b |= kExecution;
    return b;
}

ACCESS_MASK DroitsDepuisBits(uint32_t b, bool ADossier) {
    // For a regular file, read and write already count as full access, because the DACL side does
    // not manage its execute bits. A folder needs all three bits, since execute is what allows
    // passing through it.
    if (b == 7 || (!ADossier && (b & 6) == 6)) return FILE_ALL_ACCESS;
    ACCESS_MASK m = 0;
    if (b & kLecture) m |= FILE_GENERIC_READ;
    if (b & kEcriture) m |= FILE_GENERIC_WRITE;
    if (b & kExecution) m |= FILE_GENERIC_EXECUTE;
    return m;
}

// Where an entry's rights go in the mode. Aucune means the entry has no effect on it; there is no
// class for other users.
enum class TClasse { Aucune, Proprietaire, Groupe };

// The file as the DACL will apply to it. AppliquerDescripteurAuFichier updates the ids after a
// change of owner or group, before the entries are classed.
struct TCible {
    uint32_t Uid;
    uint32_t Gid;
    bool Dossier;
};

// Decides which mode bits a SID speaks for. A Unix user or group other than the file's own is
// ignored, and so are SY, BA and further SIDs not tested here.
TClasse ClasseDe(const TSidSddl& sid, const TCible& c) {
    uint32_t id;
    if (EstSidUnix(sid, 1, id)) return id == c.Uid ? TClasse::Proprietaire : TClasse::Aucune;
    if (EstSidUnix(sid, 2, id)) return id == c.Gid ? TClasse::Groupe : TClasse::Aucune;
    if (sid == SidAlias(u"OW") || sid == SidAlias(u"CO")) return TClasse::Proprietaire;
    // BU stands for the suite's group, so it counts only when the file really belongs to that
    // group. Otherwise the rights would go to an unrelated group.
    if (sid == SidAlias(u"BU")) return c.Gid == GroupeSuite() ? TClasse::Groupe : TClasse::Aucune;
    // Broad SIDs such as WD are narrowed to the file's group. Granting them never opens the file
    // to other users.
    if (sid == SidAlias(u"CG") || sid == SidAlias(u"WD") || sid == SidAlias(u"AU") ||
        sid == SidAlias(u"IU"))
        return TClasse::Groupe;
    return TClasse::Aucune;
}

// The permission bits (without the regular file's execute bits) the DACL gives.
uint32_t ModeDepuisDacl(const TAclSddl& dacl, const TCible& c) {
    // A null DACL restricts nobody, but here it still opens the file only to its owner and group.
    // A folder also gets setgid, so that new files in it take its group.
    if (dacl.Nulle) return c.Dossier ? 02770 : 0660;
    uint32_t proprietaire = 0, groupe = 0, refusProprietaire = 0, refusGroupe = 0;
    bool heritageGroupe = false;
    for (const auto& ace : dacl.Entrees) {
        // An inherit-only entry concerns future children, not this object.
        if (ace.Drapeaux & INHERIT_ONLY_ACE) continue;
        const TClasse classe = ClasseDe(ace.Sid, c);
        if (classe == TClasse::Aucune) continue;
        const uint32_t bits = BitsDepuisDroits(ace.Droits);
        const bool accorde =
            ace.Type == ACCESS_ALLOWED_ACE_TYPE || ace.Type == ACCESS_ALLOWED_OBJECT_ACE_TYPE;
        // Audit, alarm and label entries are neither grants nor refusals, so they add nothing.
        const bool refuse =
            ace.Type == ACCESS_DENIED_ACE_TYPE || ace.Type == ACCESS_DENIED_OBJECT_ACE_TYPE;
        if (classe == TClasse::Proprietaire) {
            if (accorde) proprietaire |= bits;
            if (refuse) refusProprietaire |= bits;
        } else {
            if (accorde) groupe |= bits;
            if (refuse) refusGroupe |= bits;
            const uint8_t tous = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
            // Only a group grant that passes to both files and folders becomes setgid; one of the
            // two flags is not enough.
            if (accorde && (ace.Drapeaux & tous) == tous) heritageGroupe = true;
        }
    }
    // Unix checks the owner against the owner bits alone, so the group's grants are added there
    // too, or the owner could have less than the group. Refusals win whatever the order of
    // entries. On a file, FA for the group with FW refused to the owner gives 7 & ~2 = 5 and 7,
    // that is 0570, then 0460 without execute.
    proprietaire = (proprietaire | groupe) & ~(refusProprietaire | refusGroupe);
    groupe &= ~refusGroupe;
    uint32_t mode = (proprietaire << 6) | (groupe << 3);
    if (!c.Dossier) mode &= 0666;
    if (c.Dossier && heritageGroupe) mode |= 02000;
    return mode;
}

bool LireStat(const String& AChemin, struct stat& s) {
    if (::stat(EnUtf8(AChemin).c_str(), &s) == 0) return true;
    MemoriserErrno();
    return false;
}

// Copies bytes into a block the caller owns and releases with LocalFree. Null means the allocation
// failed, with the last error already set by LocalAlloc.
HLOCAL Copier(const std::vector<uint8_t>& o) {
    HLOCAL p = LocalAlloc(LMEM_FIXED, o.size());
    if (p != nullptr && !o.empty()) std::memcpy(p, o.data(), o.size());
    return p;
}

} // namespace

// --- text ------------------------------------------------------------------------------------

bool LireSidSddl(std::u16string_view t, TSidSddl& sid) {
    sid = TSidSddl{};
    if (t.size() == 2) {
        // The table holds full forms, longer than two characters, so this call to itself goes one
        // level deep.
        for (const auto& a : kAliasSid)
            if (t == a.Nom) return LireSidSddl(a.Sid, sid);
        return Refuser();
    }
    if (!t.starts_with(u"S-1-")) return Refuser();
    t.remove_prefix(4);
    std::vector<std::u16string_view> parties;
    size_t debut = 0;
    for (;;) {
        const size_t fin = t.find(u'-', debut);
        parties.push_back(t.substr(debut, fin == std::u16string_view::npos ? fin : fin - debut));
        if (fin == std::u16string_view::npos) break;
        debut = fin + 1;
    }
    // The first part is the authority, so 16 parts means at most 15 sub-authorities, the same
    // limit as LireSidBorne.
    if (parties.size() > 16) return Refuser();
    uint64_t v;
    if (!LireNombre(parties[0], v, 0xFFFFFFFFFFFFull)) return Refuser();
    sid.Autorite = v;
    for (size_t k = 1; k < parties.size(); ++k) {
        if (!LireNombre(parties[k], v, 0xFFFFFFFFu)) return Refuser();
        sid.SousAutorites.push_back(static_cast<uint32_t>(v));
    }
    return true;
}

String EcrireSidSddl(const TSidSddl& sid) {
    // An authority that does not fit in 32 bits is written in hexadecimal, as is usual for SIDs;
    // smaller ones are decimal.
    String forme = u"S-1-" + (sid.Autorite >> 32 ? Hexa(sid.Autorite) : UIntToStr(sid.Autorite));
    for (uint32_t s : sid.SousAutorites)
        forme += u"-" + UIntToStr(s);
    for (const auto& a : kAliasSid)
        if (forme == a.Sid) return a.Nom;
    return forme;
}

// For text known to be valid: a failure gives an empty SID instead of a result to test, though the
// last error is still set.
TSidSddl SidDepuisTexte(std::u16string_view t) {
    TSidSddl sid;
    if (!LireSidSddl(t, sid)) sid = TSidSddl{};
    return sid;
}

TSidSddl SidUtilisateurUnix(uint32_t AUid) {
    return TSidSddl{22, {1, AUid}};
}

TSidSddl SidGroupeUnix(uint32_t AGid) {
    return TSidSddl{22, {2, AGid}};
}

// Accepts the parts in any order, each at most once, and at least one of them. On failure d may
// hold the parts read before the error, so its content must not be used.
bool LireSddl(std::u16string_view ATexte, TDescripteurSddl& d) {
    d = TDescripteurSddl{};
    const String t = Normaliser(ATexte);
    const std::u16string_view v = t;
    if (v.empty()) return Refuser();
    bool vus[4] = {};
    size_t i = 0;
    while (i < v.size()) {
        if (!EstDebutPartie(v, i)) return Refuser();
        const Char partie = v[i];
        const int rang = partie == u'O' ? 0 : partie == u'G' ? 1 : partie == u'D' ? 2 : 3;
        if (vus[rang]) return Refuser();
        vus[rang] = true;
        i += 2;
        if (partie == u'O' || partie == u'G') {
            size_t fin = i;
            // The SID runs up to the next part or the end of the text, as it has no closing mark
            // of its own.
            while (fin < v.size() && !EstDebutPartie(v, fin))
                ++fin;
            TSidSddl sid;
            if (!LireSidSddl(v.substr(i, fin - i), sid)) return false;
            (partie == u'O' ? d.Proprietaire : d.Groupe) = std::move(sid);
            i = fin;
        } else if (!LireAcl(v, i, partie == u'D' ? d.Dacl : d.Sacl)) {
            return Refuser();
        }
    }
    return true;
}

// Writes a part only when it is both asked for and present, in the fixed order O, G, D, S. The
// result is empty when no part qualifies, and LireSddl refuses empty text.
String EcrireSddl(const TDescripteurSddl& d, SECURITY_INFORMATION p) {
    String r;
    if ((p & OWNER_SECURITY_INFORMATION) && d.Proprietaire)
        r += u"O:" + EcrireSidSddl(*d.Proprietaire);
    if ((p & GROUP_SECURITY_INFORMATION) && d.Groupe) r += u"G:" + EcrireSidSddl(*d.Groupe);
    if ((p & DACL_SECURITY_INFORMATION) && d.Dacl.Presente) r += u"D:" + EcrireAcl(d.Dacl);
    if ((p & SACL_SECURITY_INFORMATION) && d.Sacl.Presente) r += u"S:" + EcrireAcl(d.Sacl);
    return r;
}

// --- editing ---------------------------------------------------------------------------------

size_t RetirerAcces(TAclSddl& acl, const TSidSddl& sid) {
    const size_t avant = acl.Entrees.size();
    std::erase_if(acl.Entrees, [&](const TAceSddl& e) {
        return e.Sid == sid && !(e.Drapeaux & INHERITED_ACE) &&
               (e.Type == ACCESS_ALLOWED_ACE_TYPE || e.Type == ACCESS_DENIED_ACE_TYPE ||
                e.Type == ACCESS_ALLOWED_OBJECT_ACE_TYPE ||
                e.Type == ACCESS_DENIED_OBJECT_ACE_TYPE);
    });
    return avant - acl.Entrees.size();
}

// Replaces the SID's explicit entries with a single grant. A null ACL becomes a real one, so
// access that was open to everyone is then limited to what the entries grant.
void DefinirAcces(TAclSddl& acl, const TSidSddl& sid, ACCESS_MASK droits, uint8_t heritage) {
    RetirerAcces(acl, sid);
    acl.Presente = true;
    acl.Nulle = false;
    TAceSddl ace;
    ace.Type = ACCESS_ALLOWED_ACE_TYPE;
    // Keeps the inheritance flags and drops the rest, so a caller cannot mark the new entry as
    // inherited; RetirerAcces would then no longer find it.
    ace.Drapeaux = heritage & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE |
                               NO_PROPAGATE_INHERIT_ACE | INHERIT_ONLY_ACE);
    ace.Droits = droits;
    ace.Sid = sid;
    // After the explicit entries, before the inherited ones.
    auto it = acl.Entrees.begin();
    while (it != acl.Entrees.end() && !(it->Drapeaux & INHERITED_ACE))
        ++it;
    acl.Entrees.insert(it, std::move(ace));
}

// --- binary ----------------------------------------------------------------------------------

std::vector<uint8_t> SidBinaire(const TSidSddl& sid) {
    std::vector<uint8_t> o;
    o.push_back(1);
    o.push_back(static_cast<uint8_t>(sid.SousAutorites.size()));
    for (int k = 5; k >= 0; --k)
        o.push_back(static_cast<uint8_t>(sid.Autorite >> (8 * k)));
    for (uint32_t s : sid.SousAutorites)
        AjouterLE32(o, s);
    return o;
}

bool LireSidBinaire(const void* p, TSidSddl& sid) {
    if (p == nullptr) return false;
    return LireSidBorne(static_cast<const uint8_t*>(p), 8 + 4 * 15, sid) != 0;
}

// Writes the eight-byte header, then the entries, and fills in the sizes once they are known. One
// plain entry for BU takes 8 + 16 = 24 bytes, so its ACL takes 32.
std::vector<uint8_t> AclBinaire(const TAclSddl& acl) {
    std::vector<uint8_t> o;
    bool objets = false;
    for (const auto& e : acl.Entrees)
        objets = objets || EstObjet(e.Type);
    // Object entries need ACL revision 4; an ACL without them keeps revision 2. LireAclBinaire
    // accepts both.
    o.push_back(objets ? 4 : 2);
    o.push_back(0);
    AjouterLE16(o, 0); // size, set below
    AjouterLE16(o, static_cast<uint16_t>(acl.Entrees.size()));
    AjouterLE16(o, 0);
    for (const auto& e : acl.Entrees) {
        const size_t debut = o.size();
        o.push_back(e.Type);
        o.push_back(e.Drapeaux);
        AjouterLE16(o, 0);
        AjouterLE32(o, e.Droits);
        if (EstObjet(e.Type)) {
            // Bit 1 announces the object GUID and bit 2 the inherited one. An absent GUID takes no
            // space, so a reader needs these bits to find the SID.
            AjouterLE32(o, (e.TypeObjet ? 1u : 0u) | (e.TypeHerite ? 2u : 0u));
            for (const auto* g : {&e.TypeObjet, &e.TypeHerite})
                if (*g) {
                    const auto* octets = reinterpret_cast<const uint8_t*>(&**g);
                    o.insert(o.end(), octets, octets + sizeof(TGUID));
                }
        }
        const auto sid = SidBinaire(e.Sid);
        o.insert(o.end(), sid.begin(), sid.end());
        while ((o.size() - debut) % 4 != 0)
            o.push_back(0);
        EcrireLE16(o.data() + debut + 2, static_cast<uint16_t>(o.size() - debut));
    }
    EcrireLE16(o.data() + 2, static_cast<uint16_t>(o.size()));
    return o;
}

// Expects readable memory for the size the ACL declares; that size is the bound for everything
// inside. LireDescripteurDans compares it with its own buffer before calling.
bool LireAclBinaire(const ACL* a, TAclSddl& acl) {
    acl = TAclSddl{};
    acl.Presente = true;
    // A null pointer stands for a null ACL, present but without restriction, and is a success.
    // Callers that mean "no ACL" must not call this.
    if (a == nullptr) {
        acl.Nulle = true;
        return true;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(a);
    const size_t taille = LireLE16(p + 2);
    const size_t nombre = LireLE16(p + 4);
    if ((p[0] != 2 && p[0] != 4) || taille < 8) return false;
    size_t pos = 8;
    for (size_t k = 0; k < nombre; ++k) {
        if (pos + 8 > taille) return false;
        const uint8_t* q = p + pos;
        const size_t tailleAce = LireLE16(q + 2);
        // At least eight bytes keeps the mask readable and makes each turn advance; the upper
        // bound keeps the entry inside the ACL.
        if (tailleAce < 8 || pos + tailleAce > taille) return false;
        TAceSddl e;
        e.Type = q[0];
        e.Drapeaux = q[1];
        e.Droits = LireLE32(q + 4);
        size_t dans = 8;
        if (EstObjet(e.Type)) {
            if (dans + 4 > tailleAce) return false;
            const uint32_t presents = LireLE32(q + dans);
            dans += 4;
            for (auto* g : {&e.TypeObjet, &e.TypeHerite}) {
                const uint32_t bit = g == &e.TypeObjet ? 1u : 2u;
                // The second GUID moves up when the first is absent: with a flags word of 2, the
                // inherited GUID is read at offset 12, right after that word.
                if (!(presents & bit)) continue;
                if (dans + sizeof(TGUID) > tailleAce) return false;
                TGUID valeur;
                std::memcpy(&valeur, q + dans, sizeof(TGUID));
                *g = valeur;
                dans += sizeof(TGUID);
            }
        }
        if (LireSidBorne(q + dans, tailleAce - dans, e.Sid) == 0) return false;
        acl.Entrees.push_back(std::move(e));
        // Advances by the declared size rather than by what was read, so padding after the SID is
        // skipped.
        pos += tailleAce;
    }
    return true;
}

// Builds a 20-byte header followed by the parts, with offsets from the start of the block. With a
// 32-byte DACL and BA as owner, the DACL lies at 20, the owner at 52 and the total is 68.
std::vector<uint8_t> DescripteurAutoRelatif(const TDescripteurSddl& d) {
    std::vector<uint8_t> o(20, 0);
    o[0] = SECURITY_DESCRIPTOR_REVISION;
    uint16_t controle = SE_SELF_RELATIVE;
    auto placer = [&](size_t champ, const std::vector<uint8_t>& partie) {
        // The offset must be taken before the insertion, while the end of the block is still where
        // the part will start.
        EcrireLE32(o.data() + champ, static_cast<uint32_t>(o.size()));
        o.insert(o.end(), partie.begin(), partie.end());
    };
    auto drapeaux = [&](const TAclSddl& acl, uint16_t present, uint16_t requis, uint16_t herite,
                        uint16_t protege) {
        if (!acl.Presente) return;
        controle |= present;
        if (acl.HeritageAutoRequis) controle |= requis;
        if (acl.HeriteeAutomatiquement) controle |= herite;
        if (acl.Protegee) controle |= protege;
    };
    drapeaux(d.Sacl, SE_SACL_PRESENT, SE_SACL_AUTO_INHERIT_REQ, SE_SACL_AUTO_INHERITED,
             SE_SACL_PROTECTED);
    drapeaux(d.Dacl, SE_DACL_PRESENT, SE_DACL_AUTO_INHERIT_REQ, SE_DACL_AUTO_INHERITED,
             SE_DACL_PROTECTED);
    // A null ACL keeps its present flag but an offset of zero, which is how a reader tells it from
    // an absent one and from an empty one.
    if (d.Sacl.Presente && !d.Sacl.Nulle) placer(12, AclBinaire(d.Sacl));
    if (d.Dacl.Presente && !d.Dacl.Nulle) placer(16, AclBinaire(d.Dacl));
    if (d.Proprietaire) placer(4, SidBinaire(*d.Proprietaire));
    if (d.Groupe) placer(8, SidBinaire(*d.Groupe));
    EcrireLE16(o.data() + 2, controle);
    return o;
}

namespace {

// A descriptor in a buffer of ALimite bytes (SIZE_MAX when unknown): the header and what a
// self-relative one points to must lie inside it.
bool LireDescripteurDans(const void* ADescripteur, size_t ALimite, TDescripteurSddl& d) {
    d = TDescripteurSddl{};
    // Set in advance so that each early return below reports it; success clears it at the end.
    SetLastError(ERROR_INVALID_SECURITY_DESCR);
    if (ADescripteur == nullptr || ALimite < 20) return false;
    const auto* p = static_cast<const uint8_t*>(ADescripteur);
    if (p[0] != SECURITY_DESCRIPTOR_REVISION) return false;
    const uint16_t controle = LireLE16(p + 2);
    const void* proprietaire;
    const void* groupe;
    const void* sacl;
    const void* dacl;
    // 68 bytes is the largest possible SID. An absolute descriptor holds bare pointers, so nothing
    // tells how much memory follows them, and its parts are bounded by these defaults and by their
    // own headers.
    size_t resteProprietaire = 8 + 4 * 15, resteGroupe = resteProprietaire;
    size_t resteSacl = SIZE_MAX, resteDacl = SIZE_MAX;
    if (controle & SE_SELF_RELATIVE) {
        bool dedans = true;
        auto adresse = [&](size_t champ, size_t& reste) -> const void* {
            const uint32_t decalage = LireLE32(p + champ);
            if (decalage == 0) return nullptr;
            // An offset into the header or past the end condemns the whole descriptor: dedans
            // stays false for the later parts as well.
            if (decalage < 20 || decalage >= ALimite) dedans = false;
            reste = std::min(reste, ALimite - decalage);
            return dedans ? p + decalage : nullptr;
        };
        proprietaire = adresse(4, resteProprietaire);
        groupe = adresse(8, resteGroupe);
        sacl = adresse(12, resteSacl);
        dacl = adresse(16, resteDacl);
        if (!dedans) return false;
    } else {
        if (ALimite < sizeof(SECURITY_DESCRIPTOR)) return false;
        const auto* a = static_cast<const SECURITY_DESCRIPTOR*>(ADescripteur);
        proprietaire = a->Owner;
        groupe = a->Group;
        sacl = a->Sacl;
        dacl = a->Dacl;
    }
    auto lireSid = [&](const void* sid, size_t reste, std::optional<TSidSddl>& modele) {
        if (!sid) return true;
        modele.emplace();
        return LireSidBorne(static_cast<const uint8_t*>(sid), reste, *modele) != 0;
    };
    if (!lireSid(proprietaire, resteProprietaire, d.Proprietaire) ||
        !lireSid(groupe, resteGroupe, d.Groupe))
        return false;
    auto lireAcl = [&](const void* acl, size_t reste, TAclSddl& modele, uint16_t present,
                       uint16_t requis, uint16_t herite, uint16_t protege) {
        // Without its present flag an ACL is ignored even if its offset or pointer is set, and the
        // model stays absent.
        if (!(controle & present)) return true;
        if (acl && (reste < 8 || LireLE16(static_cast<const uint8_t*>(acl) + 2) > reste))
            return false;
        if (!LireAclBinaire(static_cast<const ACL*>(acl), modele)) return false;
        // These come after LireAclBinaire because it resets the model. They live in the
        // descriptor's control word, not in the ACL.
        modele.HeritageAutoRequis = controle & requis;
        modele.HeriteeAutomatiquement = controle & herite;
        modele.Protegee = controle & protege;
        return true;
    };
    if (!lireAcl(dacl, resteDacl, d.Dacl, SE_DACL_PRESENT, SE_DACL_AUTO_INHERIT_REQ,
                 SE_DACL_AUTO_INHERITED, SE_DACL_PROTECTED) ||
        !lireAcl(sacl, resteSacl, d.Sacl, SE_SACL_PRESENT, SE_SACL_AUTO_INHERIT_REQ,
                 SE_SACL_AUTO_INHERITED, SE_SACL_PROTECTED))
        return false;
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace

// Without a size, offsets are checked only against the header, so the caller must know that the
// block is complete. The overload with a size suits bytes of known length.
bool LireDescripteur(const void* ADescripteur, TDescripteurSddl& d) {
    return LireDescripteurDans(ADescripteur, SIZE_MAX, d);
}

bool LireDescripteur(const void* ADescripteur, size_t ATaille, TDescripteurSddl& d) {
    return LireDescripteurDans(ADescripteur, ATaille, d);
}

// --- files -----------------------------------------------------------------------------------

namespace {

// The name a deployment gives the suite's group when it sets none.
constexpr const char* kNomGroupeSuiteParDefaut = "vellary";

// Read from the environment at each call, so a change of the variable takes effect at the next
// one. An empty value counts as unset.
std::string NomGroupeSuiteUtf8() {
    const char* nom = std::getenv("KT_GROUPE_SUITE");
    return nom != nullptr && *nom != '\0' ? std::string(nom) : kNomGroupeSuiteParDefaut;
}

bool ChercherGroupe(const std::string& ANom, gid_t& AGid) {
    struct group g;
    struct group* trouve = nullptr;
    std::vector<char> tampon(16384);
    if (getgrnam_r(ANom.c_str(), &g, tampon.data(), tampon.size(), &trouve) != 0 || !trouve)
        return false;
    // The record's strings live in the local buffer; only the number is copied out. AGid is left
    // alone when the group is not found.
    AGid = trouve->gr_gid;
    return true;
}

} // namespace

String NomGroupeSuite() {
    return DeUtf8(NomGroupeSuiteUtf8());
}

bool GroupeSuiteExiste() {
    gid_t gid = 0;
    return ChercherGroupe(NomGroupeSuiteUtf8(), gid);
}

// Falls back to the process's own group when the suite's group does not exist, and BU then stands
// for that group. GroupeSuiteExiste tells the two cases apart.
uint32_t GroupeSuite() {
    gid_t gid = 0;
    return ChercherGroupe(NomGroupeSuiteUtf8(), gid) ? gid : getgid();
}

// Builds the owner, the group and up to three DACL entries from the mode. The suite's group
// appears as BU, another group as its Unix SID, matching what ClasseDe recognises on the way back.
bool DescripteurDuFichier(const String& AChemin, TDescripteurSddl& d) {
    d = TDescripteurSddl{};
    struct stat s;
    if (!LireStat(AChemin, s)) return false;
    const bool dossier = S_ISDIR(s.st_mode);
    d.Proprietaire = SidUtilisateurUnix(s.st_uid);
    const TSidSddl groupe = s.st_gid == GroupeSuite() ? SidAlias(u"BU") : SidGroupeUnix(s.st_gid);
    d.Groupe = groupe;
    d.Dacl.Presente = true;
    auto ajouter = [&](uint32_t bits, const TSidSddl& sid, uint8_t drapeaux) {
        // A class without bits gets no entry at all; it is not written as a refusal, which would
        // also take rights from the owner in ModeDepuisDacl.
        if (bits == 0) return;
        TAceSddl e;
        e.Drapeaux = drapeaux;
        e.Droits = DroitsDepuisBits(bits, dossier);
        e.Sid = sid;
        d.Dacl.Entrees.push_back(std::move(e));
    };
    // Setgid on a folder is shown as an inheritable group entry, the same sign ModeDepuisDacl
    // turns back into setgid.
    const bool heritage = dossier && (s.st_mode & S_ISGID);
    ajouter((s.st_mode >> 6) & 7, *d.Proprietaire, 0);
    ajouter((s.st_mode >> 3) & 7, groupe,
            heritage ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0);
    ajouter(s.st_mode & 7, SidAlias(u"WD"), 0);
    return true;
}

// Applies the owner, then the group, then the mode, and gives an error code. The DACL comes last
// because its entries are classed against the new ids. There is no undo: a failure at a later step
// leaves the earlier changes in place.
uint32_t AppliquerDescripteurAuFichier(const String& AChemin, const TDescripteurSddl& d,
                                       SECURITY_INFORMATION AParties) {
    struct stat s;
    if (!LireStat(AChemin, s)) return GetLastError();
    const std::string chemin = EnUtf8(AChemin);
    TCible cible{s.st_uid, s.st_gid, S_ISDIR(s.st_mode)};
    if ((AParties & OWNER_SECURITY_INFORMATION) && d.Proprietaire) {
        uint32_t uid;
        // SY and BA have no Unix account of their own and become root. Other owners must be Unix
        // user SIDs.
        if (*d.Proprietaire == SidAlias(u"SY") || *d.Proprietaire == SidAlias(u"BA"))
            uid = 0;
        else if (!EstSidUnix(*d.Proprietaire, 1, uid))
            return ERROR_INVALID_OWNER;
        // An unchanged owner is skipped, since changing it takes privileges an ordinary process
        // lacks; writing back a descriptor just read must still work.
        if (uid != cible.Uid) {
            if (::chown(chemin.c_str(), uid, static_cast<gid_t>(-1)) != 0)
                return ERROR_ACCESS_DENIED;
            cible.Uid = uid;
        }
    }
    if ((AParties & GROUP_SECURITY_INFORMATION) && d.Groupe) {
        uint32_t gid;
        if (*d.Groupe == SidAlias(u"BU"))
            gid = GroupeSuite();
        else if (!EstSidUnix(*d.Groupe, 2, gid))
            return ERROR_INVALID_PRIMARY_GROUP;
        if (gid != cible.Gid) {
            if (::chown(chemin.c_str(), static_cast<uid_t>(-1), gid) != 0)
                return ERROR_ACCESS_DENIED;
            cible.Gid = gid;
        }
    }
    if ((AParties & DACL_SECURITY_INFORMATION) && d.Dacl.Presente) {
        uint32_t mode = ModeDepuisDacl(d.Dacl, cible);
        // A DACL does not carry a regular file's execute bits, so the present ones for owner and
        // group are kept. A script at 0750 given FA for its group becomes 0660 | 0110 = 0770.
        if (!cible.Dossier) mode |= s.st_mode & 0110;
        // A change of owner or group clears setgid: compare with what is there now.
        struct stat maintenant;
        if (!LireStat(AChemin, maintenant)) return GetLastError();
        // The comparison includes setuid, setgid and sticky. When nothing differs chmod is not
        // called, so a process that does not own the file can still succeed.
        if ((maintenant.st_mode & 07777) != mode && ::chmod(chemin.c_str(), mode) != 0)
            return MemoriserErrno();
    }
    return ERROR_SUCCESS;
}

// Gives the mode for a regular file about to be created by this process in the suite's group.
// "D:(A;;FR;;;BU)" gives 0440, then 0640 with the owner's bits added. Without a DACL the file
// stays private.
uint32_t ModeDepuisDescripteur(const TDescripteurSddl& d) {
    if (!d.Dacl.Presente) return 0600;
    // The process creates the file: it keeps its own access whatever the DACL grants.
    return 0600 |
           ModeDepuisDacl(d.Dacl, TCible{static_cast<uint32_t>(geteuid()), GroupeSuite(), false});
}

// Text that cannot be read gives the narrowest mode, 0600, rather than an error.
uint32_t ModeDepuisSddl(std::u16string_view ASddl) {
    TDescripteurSddl d;
    return LireSddl(ASddl, d) ? ModeDepuisDescripteur(d) : 0600;
}

// --- the Windows-like calls ------------------------------------------------------------------

HLOCAL LocalAlloc(UINT uFlags, size_t uBytes) {
    // A size of zero still asks for one byte, so a null result means failure and nothing else.
    void* p = (uFlags & LMEM_ZEROINIT) ? std::calloc(1, uBytes ? uBytes : 1)
                                       : std::malloc(uBytes ? uBytes : 1);
    if (p == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return p;
}

HLOCAL LocalFree(HLOCAL hMem) {
    std::free(hMem);
    return nullptr;
}

// On success the caller owns the block and releases it with LocalFree. On failure neither output
// is written.
BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR texte, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descripteur,
                                                          ULONG* taille) {
    if (texte == nullptr || descripteur == nullptr) return Refuser();
    if (revision != SDDL_REVISION_1) {
        SetLastError(ERROR_UNKNOWN_REVISION);
        return FALSE;
    }
    TDescripteurSddl d;
    if (!LireSddl(texte, d)) return FALSE;
    const auto octets = DescripteurAutoRelatif(d);
    HLOCAL p = Copier(octets);
    if (p == nullptr) return FALSE;
    *descripteur = p;
    if (taille != nullptr) *taille = static_cast<ULONG>(octets.size());
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL ConvertSecurityDescriptorToStringSecurityDescriptorW(PSECURITY_DESCRIPTOR descripteur,
                                                          DWORD revision,
                                                          SECURITY_INFORMATION parties,
                                                          LPWSTR* texte, ULONG* longueur) {
    if (descripteur == nullptr || texte == nullptr) return Refuser();
    if (revision != SDDL_REVISION_1) {
        SetLastError(ERROR_UNKNOWN_REVISION);
        return FALSE;
    }
    TDescripteurSddl d;
    if (!LireDescripteur(descripteur, d)) return FALSE;
    const String t = EcrireSddl(d, parties);
    auto* p = static_cast<Char*>(LocalAlloc(LMEM_FIXED, (t.size() + 1) * sizeof(Char)));
    if (p == nullptr) return FALSE;
    std::memcpy(p, t.c_str(), (t.size() + 1) * sizeof(Char));
    *texte = p;
    // The length counts characters, not bytes, and includes the final zero.
    if (longueur != nullptr) *longueur = static_cast<ULONG>(t.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL InitializeSecurityDescriptor(PSECURITY_DESCRIPTOR p, DWORD revision) {
    if (p == nullptr) return Refuser();
    if (revision != SECURITY_DESCRIPTOR_REVISION) {
        SetLastError(ERROR_UNKNOWN_REVISION);
        return FALSE;
    }
    *static_cast<SECURITY_DESCRIPTOR*>(p) = SECURITY_DESCRIPTOR{};
    static_cast<SECURITY_DESCRIPTOR*>(p)->Revision = SECURITY_DESCRIPTOR_REVISION;
    return TRUE;
}

// Works on absolute descriptors only, as a self-relative one holds an offset where the pointer
// would go. The ACL is not copied and must outlive the descriptor. Present with a null pointer
// means a null DACL, which is not the same as absent.
BOOL SetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR p, BOOL present, PACL dacl, BOOL) {
    auto* d = static_cast<SECURITY_DESCRIPTOR*>(p);
    if (d == nullptr || d->Revision != SECURITY_DESCRIPTOR_REVISION ||
        (d->Control & SE_SELF_RELATIVE)) {
        SetLastError(ERROR_INVALID_SECURITY_DESCR);
        return FALSE;
    }
    if (present) {
        d->Control |= SE_DACL_PRESENT;
        d->Dacl = dacl;
    } else {
        d->Control &= ~SE_DACL_PRESENT;
        d->Dacl = nullptr;
    }
    return TRUE;
}

// The address given lies inside the descriptor or is the pointer it holds; the caller must not
// free it separately. A null result with present at TRUE is a null DACL.
BOOL GetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR p, BOOL* present, PACL* dacl, BOOL* defaut) {
    const auto* o = static_cast<const uint8_t*>(p);
    if (o == nullptr || present == nullptr || dacl == nullptr ||
        o[0] != SECURITY_DESCRIPTOR_REVISION) {
        SetLastError(ERROR_INVALID_SECURITY_DESCR);
        return FALSE;
    }
    const uint16_t controle = LireLE16(o + 2);
    *present = (controle & SE_DACL_PRESENT) ? TRUE : FALSE;
    if (controle & SE_SELF_RELATIVE) {
        const uint32_t decalage = LireLE32(o + 16);
        *dacl =
            decalage == 0 ? nullptr : reinterpret_cast<PACL>(static_cast<uint8_t*>(p) + decalage);
    } else {
        *dacl = static_cast<SECURITY_DESCRIPTOR*>(p)->Dacl;
    }
    if (!*present) *dacl = nullptr;
    if (defaut != nullptr) *defaut = (controle & 0x8) ? TRUE : FALSE;
    return TRUE;
}

// Knows three SIDs and refuses the rest. A null or short buffer gives the needed size in cbSid, so
// a caller can ask first and allocate after: 12 bytes for WD, 16 for BA or BU.
BOOL CreateWellKnownSid(WELL_KNOWN_SID_TYPE type, PSID, PSID pSid, DWORD* cbSid) {
    if (cbSid == nullptr) return Refuser();
    const char16_t* alias = type == WinWorldSid                   ? u"WD"
                            : type == WinBuiltinAdministratorsSid ? u"BA"
                            : type == WinBuiltinUsersSid          ? u"BU"
                                                                  : nullptr;
    if (alias == nullptr) return Refuser();
    const auto octets = SidBinaire(SidAlias(alias));
    if (pSid == nullptr || *cbSid < octets.size()) {
        *cbSid = static_cast<DWORD>(octets.size());
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(pSid, octets.data(), octets.size());
    *cbSid = static_cast<DWORD>(octets.size());
    return TRUE;
}

BOOL IsValidSid(PSID pSid) {
    TSidSddl s;
    return LireSidBinaire(pSid, s) ? TRUE : FALSE;
}

DWORD GetLengthSid(PSID pSid) {
    TSidSddl s;
    return LireSidBinaire(pSid, s) ? static_cast<DWORD>(8 + 4 * s.SousAutorites.size()) : 0;
}

// FALSE has two meanings, told apart by the last error: ERROR_INVALID_SID when one cannot be read,
// ERROR_SUCCESS when both are valid but differ.
BOOL EqualSid(PSID a, PSID b) {
    TSidSddl sa, sb;
    if (!LireSidBinaire(a, sa) || !LireSidBinaire(b, sb)) {
        SetLastError(ERROR_INVALID_SID);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return sa == sb ? TRUE : FALSE;
}

DWORD GetNamedSecurityInfoW(LPCWSTR nom, SE_OBJECT_TYPE type, SECURITY_INFORMATION parties,
                            PSID* proprietaire, PSID* groupe, PACL* dacl, PACL* sacl,
                            PSECURITY_DESCRIPTOR* descripteur) {
    if (nom == nullptr || type != SE_FILE_OBJECT) return ERROR_INVALID_PARAMETER;
    // The four part pointers would lead into the descriptor's block, so they cannot be asked for
    // without receiving the block to free.
    if ((proprietaire || groupe || dacl || sacl) && descripteur == nullptr)
        return ERROR_INVALID_PARAMETER;
    TDescripteurSddl d;
    if (!DescripteurDuFichier(nom, d)) return GetLastError();
    if (!(parties & OWNER_SECURITY_INFORMATION)) d.Proprietaire.reset();
    if (!(parties & GROUP_SECURITY_INFORMATION)) d.Groupe.reset();
    if (!(parties & DACL_SECURITY_INFORMATION)) d.Dacl = TAclSddl{};
    const auto octets = DescripteurAutoRelatif(d);
    HLOCAL p = Copier(octets);
    if (p == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    auto* o = static_cast<uint8_t*>(p);
    auto adresse = [&](size_t champ) -> uint8_t* {
        const uint32_t decalage = LireLE32(o + champ);
        return decalage == 0 ? nullptr : o + decalage;
    };
    if (proprietaire) *proprietaire = adresse(4);
    if (groupe) *groupe = adresse(8);
    if (dacl) *dacl = reinterpret_cast<PACL>(adresse(16));
    // A file's descriptor built here never has a SACL.
    if (sacl) *sacl = nullptr;
    if (descripteur)
        *descripteur = p;
    else
        LocalFree(p);
    return ERROR_SUCCESS;
}

DWORD SetNamedSecurityInfoW(LPWSTR nom, SE_OBJECT_TYPE type, SECURITY_INFORMATION parties,
                            PSID proprietaire, PSID groupe, PACL dacl, PACL) {
    if (nom == nullptr || type != SE_FILE_OBJECT) return ERROR_INVALID_PARAMETER;
    TDescripteurSddl d;
    if (parties & OWNER_SECURITY_INFORMATION) {
        d.Proprietaire.emplace();
        if (!LireSidBinaire(proprietaire, *d.Proprietaire)) return ERROR_INVALID_OWNER;
    }
    if (parties & GROUP_SECURITY_INFORMATION) {
        d.Groupe.emplace();
        if (!LireSidBinaire(groupe, *d.Groupe)) return ERROR_INVALID_PRIMARY_GROUP;
    }
    // A null DACL pointer with its flag set is accepted as a null DACL, so the file gets 0660 and
    // a folder 02770.
    if ((parties & DACL_SECURITY_INFORMATION) && !LireAclBinaire(dacl, d.Dacl))
        return ERROR_INVALID_ACL;
    // No audit on this platform: the SACL is not kept.
    return AppliquerDescripteurAuFichier(nom, d, parties & ~SACL_SECURITY_INFORMATION);
}

// Builds a new ACL from an old one and a list of changes applied in order. The old ACL is not
// modified, and the result is a separate block released with LocalFree. Nothing is written to
// nouvelle on error.
DWORD SetEntriesInAclW(ULONG nombre, EXPLICIT_ACCESS_W* entrees, PACL ancienne, PACL* nouvelle) {
    if (nouvelle == nullptr || (nombre != 0 && entrees == nullptr)) return ERROR_INVALID_PARAMETER;
    TAclSddl acl;
    if (ancienne != nullptr && !LireAclBinaire(ancienne, acl)) return ERROR_INVALID_ACL;
    acl.Presente = true;
    // A missing or null old ACL becomes an empty one, so the result grants only what the changes
    // add.
    acl.Nulle = false;
    std::vector<TAceSddl> refus, accords;
    for (ULONG k = 0; k < nombre; ++k) {
        const EXPLICIT_ACCESS_W& e = entrees[k];
        if (e.Trustee.TrusteeForm != TRUSTEE_IS_SID) return ERROR_NOT_SUPPORTED;
        TSidSddl sid;
        if (!LireSidBinaire(e.Trustee.ptstrName, sid)) return ERROR_INVALID_SID;
        TAceSddl ace;
        // 0x0F keeps the four inheritance flags, so the caller cannot mark an entry as inherited.
        ace.Drapeaux = static_cast<uint8_t>(e.grfInheritance & 0x0F);
        ace.Droits = e.grfAccessPermissions;
        ace.Sid = sid;
        switch (e.grfAccessMode) {
        case NOT_USED_ACCESS:
            break;
        case GRANT_ACCESS:
            accords.push_back(std::move(ace));
            break;
        case SET_ACCESS:
            // Setting replaces the SID's explicit entries in the old ACL as well as those made by
            // earlier changes of this call. Granting, by contrast, adds a separate entry beside
            // them.
            RetirerAcces(acl, sid);
            std::erase_if(accords, [&](const TAceSddl& a) { return a.Sid == sid; });
            std::erase_if(refus, [&](const TAceSddl& a) { return a.Sid == sid; });
            accords.push_back(std::move(ace));
            break;
        case DENY_ACCESS:
            ace.Type = ACCESS_DENIED_ACE_TYPE;
            refus.push_back(std::move(ace));
            break;
        case REVOKE_ACCESS:
            // Revoking removes old explicit grants and refusals, but of this call's changes only
            // the grants; a refusal added earlier in the list stays.
            RetirerAcces(acl, sid);
            std::erase_if(accords, [&](const TAceSddl& a) { return a.Sid == sid; });
            break;
        default:
            return ERROR_INVALID_PARAMETER;
        }
    }
    // Sorts the old entries to get the usual Windows order: explicit refusals, other explicit
    // entries, then inherited ones. Windows reads entries in order, so a refusal placed after a
    // grant might not take effect. New entries go before old ones of the same kind.
    std::vector<TAceSddl> explicitesRefus, explicitesAccords, heritees;
    for (auto& e : acl.Entrees) {
        if (e.Drapeaux & INHERITED_ACE)
            heritees.push_back(std::move(e));
        else if (e.Type == ACCESS_DENIED_ACE_TYPE || e.Type == ACCESS_DENIED_OBJECT_ACE_TYPE)
            explicitesRefus.push_back(std::move(e));
        else
            explicitesAccords.push_back(std::move(e));
    }
    acl.Entrees = std::move(refus);
    for (auto* partie : {&explicitesRefus, &accords, &explicitesAccords, &heritees})
        for (auto& e : *partie)
            acl.Entrees.push_back(std::move(e));
    HLOCAL p = Copier(AclBinaire(acl));
    if (p == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    *nouvelle = static_cast<PACL>(p);
    return ERROR_SUCCESS;
}

// Lists the explicit plain grants and refusals; inherited, object and audit entries are left out.
// A null ACL gives a count of zero and still a block to free.
DWORD GetExplicitEntriesFromAclW(PACL pacl, ULONG* nombre, EXPLICIT_ACCESS_W** liste) {
    if (nombre == nullptr || liste == nullptr) return ERROR_INVALID_PARAMETER;
    TAclSddl acl;
    if (!LireAclBinaire(pacl, acl)) return ERROR_INVALID_ACL;
    std::vector<const TAceSddl*> retenues;
    for (const auto& e : acl.Entrees)
        if (!(e.Drapeaux & INHERITED_ACE) &&
            (e.Type == ACCESS_ALLOWED_ACE_TYPE || e.Type == ACCESS_DENIED_ACE_TYPE))
            retenues.push_back(&e);
    // The records, then their SIDs, in one block.
    const size_t tailleEntrees = retenues.size() * sizeof(EXPLICIT_ACCESS_W);
    size_t total = tailleEntrees;
    for (const auto* e : retenues)
        total += SidBinaire(e->Sid).size();
    // A single block lets the caller release the records and their SIDs with one LocalFree. The
    // zeroed memory covers fields not filled below.
    auto* bloc = static_cast<uint8_t*>(LocalAlloc(LPTR, total));
    if (bloc == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    auto* entrees = reinterpret_cast<EXPLICIT_ACCESS_W*>(bloc);
    size_t pos = tailleEntrees;
    for (size_t k = 0; k < retenues.size(); ++k) {
        const TAceSddl& e = *retenues[k];
        const auto sid = SidBinaire(e.Sid);
        std::memcpy(bloc + pos, sid.data(), sid.size());
        EXPLICIT_ACCESS_W& x = entrees[k];
        x.grfAccessPermissions = e.Droits;
        x.grfAccessMode = e.Type == ACCESS_DENIED_ACE_TYPE ? DENY_ACCESS : GRANT_ACCESS;
        x.grfInheritance = e.Drapeaux & 0x0F;
        x.Trustee.pMultipleTrustee = nullptr;
        x.Trustee.MultipleTrusteeOperation = NO_MULTIPLE_TRUSTEE;
        x.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        x.Trustee.TrusteeType = TRUSTEE_IS_UNKNOWN;
        // With TRUSTEE_IS_SID this field carries the address of a SID, not of text. It points into
        // the same block, so a record copied elsewhere is valid only while the block lives.
        x.Trustee.ptstrName = reinterpret_cast<LPWSTR>(bloc + pos);
        pos += sid.size();
    }
    *nombre = static_cast<ULONG>(retenues.size());
    *liste = entrees;
    return ERROR_SUCCESS;
}

} // namespace plateforme
