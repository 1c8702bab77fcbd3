#include "windows/I_DroitsWindows.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

using namespace plateforme;

KT_CHAINE_RESSOURCE(RS_DescripteurSecuriteNonCree,
                    u"Le descripteur de sécurité n'a pas pu être créé [0x%0:.8x] : %1:s");

KT_DEFINIR_CLASSE(TDroitsWindows, TObjetInterfacable, IDroitsWindows)

namespace {

constexpr std::u16string_view kSansControleAcces = u"D:NO_ACCESS_CONTROL";

[[noreturn]] void LeverNonCree(HLOCAL ALiberer) {
    const uint32_t code = GetLastError();
    if (ALiberer != nullptr) LocalFree(ALiberer);
    EOSError e(Format(RS_DescripteurSecuriteNonCree, {code, SysErrorMessage(code)}));
    e.ErrorCode = code;
    throw e;
}

} // namespace

TDroitsWindows::TDroitsWindows(PSECURITY_DESCRIPTOR ADescripteur, uint32_t ATaille, bool AHeritable)
    : TObjetInterfacable(true), FDescripteur(ADescripteur), FTaille(ATaille) {
    FAttributs.nLength = sizeof(SECURITY_ATTRIBUTES);
    FAttributs.lpSecurityDescriptor = FDescripteur;
    FAttributs.bInheritHandle = AHeritable ? 1 : 0;
}

TDroitsWindows::~TDroitsWindows() {
    if (FDescripteur != nullptr) LocalFree(FDescripteur);
}

SECURITY_ATTRIBUTES* TDroitsWindows::AttributsSecurite() {
    return &FAttributs;
}

PSECURITY_DESCRIPTOR TDroitsWindows::DescripteurSecurite() {
    return FDescripteur;
}

uint32_t TDroitsWindows::TailleDescripteurSecurite() {
    return FTaille;
}

Ref<IDroitsWindows> CreerDroitsWindows(const String& ASddl, bool AHeritable) {
    PSECURITY_DESCRIPTOR descripteur = nullptr;
    uint32_t taille = 0;
    if (ASddl == kSansControleAcces) {
        descripteur = LocalAlloc(LPTR, SECURITY_DESCRIPTOR_MIN_LENGTH);
        if (descripteur == nullptr) LeverNonCree(nullptr);
        if (!InitializeSecurityDescriptor(descripteur, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(descripteur, 1, nullptr, 0))
            LeverNonCree(descripteur);
        taille = SECURITY_DESCRIPTOR_MIN_LENGTH;
    } else {
        ULONG lue = 0;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(ASddl.c_str(), SDDL_REVISION_1,
                                                                  &descripteur, &lue))
            LeverNonCree(nullptr);
        taille = lue;
    }
    return Creer<TDroitsWindows>(descripteur, taille, AHeritable);
}
