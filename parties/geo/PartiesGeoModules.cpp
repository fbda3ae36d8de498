/*
 * Builds the map service settings on the first call and registers them by raw pointer.
 */
#include "parties/geo/PartiesGeoModules.h"

#include "parties/geo/GeoMapServices.h"

#include <memory>

void RegisterPartiesGeoModules()
{
    static const std::unique_ptr<TGeoMemIniFile> mapServices =
        std::make_unique<TGeoMemIniFile>(QStringLiteral("Geowww.Ini"));
    SetMapServices(mapServices.get());
}
