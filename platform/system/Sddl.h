#pragma once
// Security descriptors in SDDL: a model of the text (owner, group, DACL, SACL and their access
// entries), the platform's binary forms of it, and how a descriptor applies to a file.
//
// Texts are read with the usual abbreviations and SID aliases and written back in one form:
// each part in the order O, G, D, S; ACL flags as P, AR, AI, NO_ACCESS_CONTROL; ACE flags as
// OI, CI, NP, IO, ID, SA, FA; rights as one file or key abbreviation when the mask is exactly
// that, else generic and standard abbreviations when they cover the mask, else "0x" and hex;
// SIDs as their alias when they have one, else "S-1-...". Case and blanks are not significant.
// A malformed text gives ERROR_INVALID_PARAMETER (the call names no finer reason).
//
// Binary forms: the self-relative descriptor has the platform's layout (20-byte header with
// offsets, SIDs, ACLs of ACEs); the absolute one is the 40-byte SECURITY_DESCRIPTOR with
// pointers. Both read back through ConvertSecurityDescriptorToStringSecurityDescriptorW.
//
// Files. A Unix user is the SID S-1-22-1-<uid>, a Unix group S-1-22-2-<gid>; the suite's group
// (the group named by KT_GROUPE_SUITE, "vellary" when it is not set, if that group exists; else
// the process's primary group) is the built-in Users group BU. Applying a descriptor:
//  - the owner becomes the file's owner (S-1-22-1-uid; SY or BA: root), the group its group
//    (BU: the suite's group; S-1-22-2-gid); nothing is changed when already so, and a change
//    refused by the system gives ERROR_ACCESS_DENIED;
//  - the DACL gives the permission bits. Read: FILE_READ_DATA or GR, write: FILE_WRITE_DATA,
//    FILE_APPEND_DATA or GW, execute/search: FILE_EXECUTE or GX, GA all three. Grants to the
//    owner (its SID, OW or CO) give the owner bits; grants to the file's group (BU only when it
//    is the suite's group, its S-1-22-2 SID, or CG) and to every account (WD, AU, IU) give the
//    group bits and the owner's too: every account of the suite is in its group, and no
//    descriptor opens a file to the "other" class, whose bits are cleared. Deny entries take
//    their bits off the same classes; other SIDs (NU, SY, NS...) are ignored. A null DACL
//    (NO_ACCESS_CONTROL) is full control for the owner and the suite's group. A regular file
//    keeps its owner and group execute bits (data files are never made executable); a folder gets
//    setgid, so that new files keep its group, when its group entry is inherited by sub-folders and
//    files (OI and CI).
//  - reading a file gives the reverse: the owner bits as an entry of its owner, the group bits
//    as an entry of BU (or of its S-1-22-2 SID when the group is not the suite's), the other
//    bits as an entry of WD; read and write on a regular file read as FA (full control).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plateforme {

using DWORD = uint32_t;
using BOOL = int;
using BYTE = uint8_t;
using ULONG = uint32_t;
using UINT = unsigned int;
using ACCESS_MASK = uint32_t;
using SECURITY_INFORMATION = uint32_t;
using HLOCAL = void*;
using PSID = void*;
using PSECURITY_DESCRIPTOR = void*;
using LPWSTR = Char*;
using LPCWSTR = const Char*;

constexpr uint32_t ERROR_UNKNOWN_REVISION = 1305;
constexpr uint32_t ERROR_INVALID_OWNER = 1307;
constexpr uint32_t ERROR_INVALID_PRIMARY_GROUP = 1308;
constexpr uint32_t ERROR_INVALID_ACL = 1336;
constexpr uint32_t ERROR_INVALID_SID = 1337;
constexpr uint32_t ERROR_INVALID_SECURITY_DESCR = 1338;

constexpr DWORD SDDL_REVISION_1 = 1;
constexpr DWORD SECURITY_DESCRIPTOR_REVISION = 1;
constexpr DWORD SECURITY_DESCRIPTOR_MIN_LENGTH = 40;
constexpr DWORD SECURITY_MAX_SID_SIZE = 68;

constexpr SECURITY_INFORMATION OWNER_SECURITY_INFORMATION = 0x1;
constexpr SECURITY_INFORMATION GROUP_SECURITY_INFORMATION = 0x2;
constexpr SECURITY_INFORMATION DACL_SECURITY_INFORMATION = 0x4;
constexpr SECURITY_INFORMATION SACL_SECURITY_INFORMATION = 0x8;
constexpr SECURITY_INFORMATION kToutesInformationsSecurite = 0xF;

// Descriptor control bits.
constexpr uint16_t SE_DACL_PRESENT = 0x0004;
constexpr uint16_t SE_SACL_PRESENT = 0x0010;
constexpr uint16_t SE_DACL_AUTO_INHERIT_REQ = 0x0100;
constexpr uint16_t SE_SACL_AUTO_INHERIT_REQ = 0x0200;
constexpr uint16_t SE_DACL_AUTO_INHERITED = 0x0400;
constexpr uint16_t SE_SACL_AUTO_INHERITED = 0x0800;
constexpr uint16_t SE_DACL_PROTECTED = 0x1000;
constexpr uint16_t SE_SACL_PROTECTED = 0x2000;
constexpr uint16_t SE_SELF_RELATIVE = 0x8000;

// ACE types and flags.
constexpr uint8_t ACCESS_ALLOWED_ACE_TYPE = 0x0;
constexpr uint8_t ACCESS_DENIED_ACE_TYPE = 0x1;
constexpr uint8_t SYSTEM_AUDIT_ACE_TYPE = 0x2;
constexpr uint8_t SYSTEM_ALARM_ACE_TYPE = 0x3;
constexpr uint8_t ACCESS_ALLOWED_OBJECT_ACE_TYPE = 0x5;
constexpr uint8_t ACCESS_DENIED_OBJECT_ACE_TYPE = 0x6;
constexpr uint8_t SYSTEM_AUDIT_OBJECT_ACE_TYPE = 0x7;
constexpr uint8_t SYSTEM_ALARM_OBJECT_ACE_TYPE = 0x8;
constexpr uint8_t SYSTEM_MANDATORY_LABEL_ACE_TYPE = 0x11;
constexpr uint8_t OBJECT_INHERIT_ACE = 0x01;
constexpr uint8_t CONTAINER_INHERIT_ACE = 0x02;
constexpr uint8_t NO_PROPAGATE_INHERIT_ACE = 0x04;
constexpr uint8_t INHERIT_ONLY_ACE = 0x08;
constexpr uint8_t INHERITED_ACE = 0x10;
constexpr uint8_t SUCCESSFUL_ACCESS_ACE_FLAG = 0x40;
constexpr uint8_t FAILED_ACCESS_ACE_FLAG = 0x80;
constexpr uint32_t SUB_CONTAINERS_AND_OBJECTS_INHERIT = 3;

// Access rights.
constexpr ACCESS_MASK GENERIC_ALL = 0x10000000;
constexpr ACCESS_MASK GENERIC_EXECUTE = 0x20000000;
constexpr ACCESS_MASK GENERIC_WRITE = 0x40000000;
constexpr ACCESS_MASK GENERIC_READ = 0x80000000;
constexpr ACCESS_MASK FILE_READ_DATA = 0x0001;
constexpr ACCESS_MASK FILE_WRITE_DATA = 0x0002;
constexpr ACCESS_MASK FILE_APPEND_DATA = 0x0004;
constexpr ACCESS_MASK FILE_EXECUTE = 0x0020;
constexpr ACCESS_MASK FILE_ALL_ACCESS = 0x001F01FF;
constexpr ACCESS_MASK FILE_GENERIC_READ = 0x00120089;
constexpr ACCESS_MASK FILE_GENERIC_WRITE = 0x00120116;
constexpr ACCESS_MASK FILE_GENERIC_EXECUTE = 0x001200A0;

struct ACL {
    BYTE AclRevision;
    BYTE Sbz1;
    uint16_t AclSize;
    uint16_t AceCount;
    uint16_t Sbz2;
};
using PACL = ACL*;

// The absolute form.
struct SECURITY_DESCRIPTOR {
    BYTE Revision;
    BYTE Sbz1;
    uint16_t Control;
    PSID Owner;
    PSID Group;
    PACL Sacl;
    PACL Dacl;
};
static_assert(sizeof(SECURITY_DESCRIPTOR) == SECURITY_DESCRIPTOR_MIN_LENGTH);

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    void* lpSecurityDescriptor;
    BOOL bInheritHandle;
};
static_assert(sizeof(SECURITY_ATTRIBUTES) == 24);

// --- the model ---------------------------------------------------------------------------

struct TSidSddl {
    uint64_t Autorite = 0; // 48 bits
    std::vector<uint32_t> SousAutorites;
    friend bool operator==(const TSidSddl&, const TSidSddl&) = default;
};

struct TAceSddl {
    uint8_t Type = ACCESS_ALLOWED_ACE_TYPE;
    uint8_t Drapeaux = 0;
    ACCESS_MASK Droits = 0;
    std::optional<TGUID> TypeObjet; // object ACEs only
    std::optional<TGUID> TypeHerite;
    TSidSddl Sid;
    friend bool operator==(const TAceSddl&, const TAceSddl&) = default;
};

struct TAclSddl {
    bool Presente = false;
    bool Nulle = false;                  // present without ACL: NO_ACCESS_CONTROL
    bool Protegee = false;               // P
    bool HeritageAutoRequis = false;     // AR
    bool HeriteeAutomatiquement = false; // AI
    std::vector<TAceSddl> Entrees;
    friend bool operator==(const TAclSddl&, const TAclSddl&) = default;
};

struct TDescripteurSddl {
    std::optional<TSidSddl> Proprietaire;
    std::optional<TSidSddl> Groupe;
    TAclSddl Dacl;
    TAclSddl Sacl;
    friend bool operator==(const TDescripteurSddl&, const TDescripteurSddl&) = default;
};

// False with ERROR_INVALID_PARAMETER on a malformed text.
bool LireSddl(std::u16string_view ATexte, TDescripteurSddl& ADescripteur);
// The parts named by AParties (OWNER_, GROUP_, DACL_, SACL_SECURITY_INFORMATION).
String EcrireSddl(const TDescripteurSddl& ADescripteur,
                  SECURITY_INFORMATION AParties = kToutesInformationsSecurite);

// An alias ("WD") or "S-1-..." form; false with ERROR_INVALID_PARAMETER otherwise.
bool LireSidSddl(std::u16string_view ATexte, TSidSddl& ASid);
String EcrireSidSddl(const TSidSddl& ASid);
TSidSddl SidDepuisTexte(std::u16string_view ATexte); // a valid text; empty SID otherwise
TSidSddl SidUtilisateurUnix(uint32_t AUid);
TSidSddl SidGroupeUnix(uint32_t AGid);

// Replaces every explicit entry of the SID (allowed or denied) by one allowed entry, placed
// with the explicit allowed ones.
void DefinirAcces(TAclSddl& AAcl, const TSidSddl& ASid, ACCESS_MASK ADroits, uint8_t AHeritage);
// Removes the explicit entries of the SID; gives how many went.
size_t RetirerAcces(TAclSddl& AAcl, const TSidSddl& ASid);

// Binary forms. The self-relative descriptor of a model, and the model of either form
// (false with ERROR_INVALID_SECURITY_DESCR when malformed).
std::vector<uint8_t> DescripteurAutoRelatif(const TDescripteurSddl& ADescripteur);
bool LireDescripteur(const void* ADescripteur, TDescripteurSddl& AModele);
// The same where the buffer's size is known: a self-relative descriptor must lie inside it (the
// absolute form's pointers are taken as they are, as by the platform).
bool LireDescripteur(const void* ADescripteur, size_t ATaille, TDescripteurSddl& AModele);
std::vector<uint8_t> SidBinaire(const TSidSddl& ASid);
bool LireSidBinaire(const void* ASid, TSidSddl& AModele);
std::vector<uint8_t> AclBinaire(const TAclSddl& AAcl);
bool LireAclBinaire(const ACL* AAcl, TAclSddl& AModele);

// --- files -------------------------------------------------------------------------------

// The name the suite's group is looked up by (see above), and whether a group of that name
// exists on the machine.
String NomGroupeSuite();
bool GroupeSuiteExiste();
// The group that stands for the suite's accounts (see above).
uint32_t GroupeSuite();
// The descriptor of a file as its owner, group and mode give it; false with the last error.
bool DescripteurDuFichier(const String& AChemin, TDescripteurSddl& ADescripteur);
// Applies the parts named by AParties (the SACL is not kept on this platform); a Win32 code.
uint32_t AppliquerDescripteurAuFichier(const String& AChemin, const TDescripteurSddl& ADescripteur,
                                       SECURITY_INFORMATION AParties);
// The permission bits of a regular file the process creates in the suite's group under the
// descriptor: the owner's read and write, and what the DACL grants (execute bits clear):
// NO_ACCESS_CONTROL gives 0660; an unreadable text, or one without DACL, 0600.
uint32_t ModeDepuisSddl(std::u16string_view ASddl);
// The same for a descriptor (0600 without DACL).
uint32_t ModeDepuisDescripteur(const TDescripteurSddl& ADescripteur);

// --- the Windows-like calls --------------------------------------------------------------

constexpr UINT LMEM_FIXED = 0x0;
constexpr UINT LMEM_ZEROINIT = 0x40;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;
HLOCAL LocalAlloc(UINT uFlags, size_t uBytes);
// Null on success.
HLOCAL LocalFree(HLOCAL hMem);

BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR StringSecurityDescriptor,
                                                          DWORD StringSDRevision,
                                                          PSECURITY_DESCRIPTOR* SecurityDescriptor,
                                                          ULONG* SecurityDescriptorSize);
BOOL ConvertSecurityDescriptorToStringSecurityDescriptorW(PSECURITY_DESCRIPTOR SecurityDescriptor,
                                                          DWORD RequestedStringSDRevision,
                                                          SECURITY_INFORMATION SecurityInformation,
                                                          LPWSTR* StringSecurityDescriptor,
                                                          ULONG* StringSecurityDescriptorLen);
BOOL InitializeSecurityDescriptor(PSECURITY_DESCRIPTOR pSecurityDescriptor, DWORD dwRevision);
BOOL SetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR pSecurityDescriptor, BOOL bDaclPresent,
                               PACL pDacl, BOOL bDaclDefaulted);
BOOL GetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR pSecurityDescriptor, BOOL* lpbDaclPresent,
                               PACL* pDacl, BOOL* lpbDaclDefaulted);

enum WELL_KNOWN_SID_TYPE : int32_t {
    WinWorldSid = 1,
    WinBuiltinAdministratorsSid = 26,
    WinBuiltinUsersSid = 27,
};
BOOL CreateWellKnownSid(WELL_KNOWN_SID_TYPE WellKnownSidType, PSID DomainSid, PSID pSid,
                        DWORD* cbSid);
BOOL IsValidSid(PSID pSid);
DWORD GetLengthSid(PSID pSid);
BOOL EqualSid(PSID pSid1, PSID pSid2);

enum SE_OBJECT_TYPE : int32_t { SE_UNKNOWN_OBJECT_TYPE = 0, SE_FILE_OBJECT = 1 };

// Files only. The outputs point into *ppSecurityDescriptor (self-relative, LocalFree).
DWORD GetNamedSecurityInfoW(LPCWSTR pObjectName, SE_OBJECT_TYPE ObjectType,
                            SECURITY_INFORMATION SecurityInfo, PSID* ppsidOwner, PSID* ppsidGroup,
                            PACL* ppDacl, PACL* ppSacl, PSECURITY_DESCRIPTOR* ppSecurityDescriptor);
// Files only; a null DACL with DACL_SECURITY_INFORMATION is NO_ACCESS_CONTROL.
DWORD SetNamedSecurityInfoW(LPWSTR pObjectName, SE_OBJECT_TYPE ObjectType,
                            SECURITY_INFORMATION SecurityInfo, PSID psidOwner, PSID psidGroup,
                            PACL pDacl, PACL pSacl);

enum ACCESS_MODE : int32_t {
    NOT_USED_ACCESS = 0,
    GRANT_ACCESS = 1,
    SET_ACCESS = 2,
    DENY_ACCESS = 3,
    REVOKE_ACCESS = 4,
};
enum TRUSTEE_FORM : int32_t { TRUSTEE_IS_SID = 0, TRUSTEE_IS_NAME = 1 };
enum TRUSTEE_TYPE : int32_t {
    TRUSTEE_IS_UNKNOWN = 0,
    TRUSTEE_IS_USER = 1,
    TRUSTEE_IS_GROUP = 2,
    TRUSTEE_IS_WELL_KNOWN_GROUP = 5,
};
enum MULTIPLE_TRUSTEE_OPERATION : int32_t { NO_MULTIPLE_TRUSTEE = 0 };

struct TRUSTEE_W {
    TRUSTEE_W* pMultipleTrustee;
    MULTIPLE_TRUSTEE_OPERATION MultipleTrusteeOperation;
    TRUSTEE_FORM TrusteeForm;
    TRUSTEE_TYPE TrusteeType;
    LPWSTR ptstrName; // the PSID with TRUSTEE_IS_SID
};

struct EXPLICIT_ACCESS_W {
    DWORD grfAccessPermissions;
    ACCESS_MODE grfAccessMode;
    DWORD grfInheritance;
    TRUSTEE_W Trustee;
};

// SID trustees only. GRANT_ACCESS adds to the trustee's rights, SET_ACCESS replaces its
// explicit entries, DENY_ACCESS adds a deny entry, REVOKE_ACCESS removes its explicit entries.
// The new ACL (LocalFree) lists explicit denies, explicit grants, then the inherited entries.
DWORD SetEntriesInAclW(ULONG cCountOfExplicitEntries, EXPLICIT_ACCESS_W* pListOfExplicitEntries,
                       PACL OldAcl, PACL* NewAcl);
// The explicit allowed and denied entries, as GRANT_ACCESS and DENY_ACCESS with SID trustees;
// one LocalFree block.
DWORD GetExplicitEntriesFromAclW(PACL pacl, ULONG* pcCountOfExplicitEntries,
                                 EXPLICIT_ACCESS_W** pListOfExplicitEntries);

} // namespace plateforme
