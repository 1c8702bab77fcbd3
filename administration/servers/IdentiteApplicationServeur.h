#pragma once
// The application description that an administered server gives in its interlocutor's
// identity (a JSON object), read by the console to check that it may administer it.
//
//   "Application": {"Module": "VELLARY", "Produit": 3, "Genre": "SERVEURHTTP",
//                   "Version": "1.0.0.0", "Plateforme": 1, "Pays": "FR"}

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

class IInformationApplication;
class IRefJsonObject;

namespace IdentiteApplicationServeur {

// The member of the identity that holds the description.
inline constexpr const Char* KMembreApplication = u"Application";

// The description in AIdentite; null when it has none or it does not read.
Ref<IInformationApplication> Lire(IRefJsonObject* AIdentite);
// Writes AInformation's description into AIdentite (replacing one there).
void Ecrire(IRefJsonObject* AIdentite, IInformationApplication* AInformation);

} // namespace IdentiteApplicationServeur
