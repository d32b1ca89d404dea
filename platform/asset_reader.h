#pragma once
// The host's asset reader (bobbinfair_asset_reader) as an asset source of the engine: each file
// is opened by its name inside the pack and read through the host's calls.
#include <memory>

#include "engine/files/asset_source.h"
#include "platform/bobbinfair.h"

// True when every call of the reader is set, so the reader can serve the pack.
bool isUsable(const bobbinfair_asset_reader& reader);

std::shared_ptr<engine::AssetSource> hostAssetSource(const bobbinfair_asset_reader& reader);
