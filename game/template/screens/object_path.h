#pragma once
// The records through which data names an asset of the template shell: its project path inside
// a resources folder ("Assets/template/Resources/Popups/SimplePopup.json"), its GUID and the full
// name of its class. The loader finds the asset under the path below the last "Resources/" folder
// up to the last '.', in the template shell's resources folder (kResourcesFolder under the assets
// root): "template/Resources/Popups/SimplePopup".
//
// What an asset of class T is, and how it is read, is said by ResourceOf<T> (screen_asset.h holds
// the one for screens).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/main_loop_queue.h"
#include "engine/resources/resources.h"
#include "game/template/screens/screen_classes.h"
#include "game/template/screens/screen_type.h"

// The template shell's resources folder, under the assets root.
inline constexpr std::string_view kResourcesFolder = "template/Resources";

// The file name of a project path: the part after the last '/', and without extension that part
// up to its last '.'. Empty for an empty path; nothing when the path has no folder (or, without
// extension, no '.' in its file name).
std::optional<std::string> FileNameOfPath(std::string_view objectPath, bool withExtention);
// The path below the last "Resources/" folder (of any letter case) up to the last '.'; nothing
// when the path has no such folder or no extension.
std::optional<std::string> ResourcesPathOf(std::string_view objectPath);

// Per asset class: `using Asset = ...;` and
// `static std::optional<Asset> Load(engine::Resources&, std::string_view name, const ScreenMgr::ScreenClasses&)`.
template <class T>
struct ResourceOf;

template <class T>
class ObjectPathFromEditor {
public:
    ObjectPathFromEditor() = default;
    ObjectPathFromEditor(std::string path, std::string type = {}, std::string guid = {})
        : objectGuid(std::move(guid)), objectPath(std::move(path)), objectType(std::move(type)) {}

    std::string objectGuid;
    std::string objectPath;
    std::string objectType;

    const std::string& GUID() const { return objectGuid; }
    const std::string& ObjectPath() const { return objectPath; }
    // The class `objectType` names; null when no class of that name is known.
    const ScreenMgr::ScreenType* ObjectType(const ScreenMgr::ScreenClasses& classes) const { return classes.Find(objectType); }
    std::optional<std::string> GetFileName(bool withExtention) const { return FileNameOfPath(objectPath, withExtention); }
};

template <class T>
class ObjectResourcesLoader : public ObjectPathFromEditor<T> {
public:
    using Asset = typename ResourceOf<T>::Asset;
    using ObjectPathFromEditor<T>::ObjectPathFromEditor;

    // The loaded asset; nothing at first.
    std::optional<Asset> asset;

    // The name the resource loader finds the asset under, inside kResourcesFolder.
    std::optional<std::string> ResourcesPath() const { return ResourcesPathOf(this->objectPath); }

    // Loads the asset into `asset`; nothing, with an error line, when it is not found.
    const Asset* LoadObjectFromResources(engine::Engine& engine) {
        asset = LoadNow(engine);
        return asset ? &*asset : nullptr;
    }
    // The same, finished on a later frame: `onComplete` gets the asset when one was found. The
    // loader must stay where it is until then.
    void LoadObjectFromResourcesAsync(engine::Engine& engine, std::function<void(const Asset&)> onComplete) {
        engine.mainLoop().Post([this, &engine, onComplete = std::move(onComplete)] {
            const Asset* loaded = LoadObjectFromResources(engine);
            if (loaded != nullptr && onComplete) onComplete(*loaded);
        });
    }
    void UnloadObject() { asset.reset(); }

private:
    std::optional<Asset> LoadNow(engine::Engine& engine) const {
        std::optional<Asset> loaded;
        if (const std::optional<std::string> path = ResourcesPath())
            loaded = ResourceOf<T>::Load(engine.resources(), std::string(kResourcesFolder) + "/" + *path,
                                         ScreenMgr::ScreenClasses::Of(engine));
        if (!loaded)
            engine::log::Error("Failed To Load Asset " + this->GetFileName(false).value_or(this->objectPath) +
                               ", Make Sure Asset Is Located At <color=green>Assets/Resources</color>");
        return loaded;
    }
};

// A class named by data.
class TypeCatcher {
public:
    TypeCatcher() = default;
    explicit TypeCatcher(std::string path) : typePath(std::move(path)) {}

    std::string typePath;

    // The class `typePath` names; null when no class of that name is known.
    const ScreenMgr::ScreenType* Type(const ScreenMgr::ScreenClasses& classes) const { return classes.Find(typePath); }
};
