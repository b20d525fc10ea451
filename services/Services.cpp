/*
 * Each accessor passes its type and a name to RequiredService; the full class definitions are
 * included here, so the header manages with forward declarations.
 */
#include "services/Services.h"

#include "model/DependencyObject.h"
#include "services/AdvertisingService.h"
#include "services/FirebaseService.h"
#include "services/NativeService.h"

namespace larkspur {

AdvertisingService& Services::Advertising() { return RequiredService<AdvertisingService>("AdvertisingService"); }
FirebaseService& Services::Firebase() { return RequiredService<FirebaseService>("FirebaseService"); }
NativeService& Services::Native() { return RequiredService<NativeService>("NativeService"); }

}  // namespace larkspur
