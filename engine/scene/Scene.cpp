/*
 * Keeps the tree of objects and drives component hooks through the player's frame phases.
 * Attaching or enabling a component, or activating its object, leads through ActivateComponent
 * into the live list and, before its first Start, the pending queue; RunUpdate drains that queue
 * and then walks the list. Destroy requests wait in a queue that RunEndOfFrame empties, while
 * DestroyNow acts at once. Hooks are user code and may change the scene in mid-walk, so loops that
 * call them use handle snapshots or fixed bounds and check state again after each call. Flags are
 * set before the hook they guard, which makes nested calls return early.
 */
#include "engine/scene/Scene.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"

namespace engine {

namespace {
// Loops that call hooks walk this copy, because a hook may add or remove components and so disturb
// the real list. An entry destroyed in the meantime reads back as null from Get.
std::vector<Ref<Component>> SnapshotComponents(const GameObject* go) {
    std::vector<Ref<Component>> out;
    for (Component* c : go->Components()) out.emplace_back(c);
    return out;
}

std::vector<Ref<GameObject>> SnapshotChildren(const GameObject* go) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < go->ChildCount(); ++i) out.emplace_back(go->GetChild(i));
    return out;
}

// Children come before their parent: A with children B and C yields B, C, A. Destruction runs its
// hooks in this order.
void CollectPostOrder(GameObject* go, std::vector<Ref<GameObject>>& out) {
    for (int i = 0; i < go->ChildCount(); ++i) CollectPostOrder(go->GetChild(i), out);
    out.emplace_back(go);
}

// The parent comes before its children: A with children B and C yields A, B, C.
void CollectPreOrder(GameObject* go, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(go);
    for (int i = 0; i < go->ChildCount(); ++i) CollectPreOrder(go->GetChild(i), out);
}
}  // namespace

// Object's statics live here: they need the scene.
void Object::Destroy(Object* object) {
    if (object) Scene::Instance().RequestDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (object) Scene::Instance().DestroyNow(object);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return Scene::Instance().Instantiate(original, parent, worldPositionStays);
}

Scene& Scene::Instance() {
    static Scene scene;
    return scene;
}

Scene::Scene() { Hook(); }

Scene::~Scene() {
    // Process exit: free without hooks; other singletons may be gone.
    Unhook();
    roots_.clear();
}

void Scene::Hook() {
    auto& p = Player::Instance();
    // Unhook removes these handles by position, so the order here, from update at 0 to end of
    // frame at 4, must match the indexes there.
    hooks_ = {
        p.OnUpdate.Add([this] { RunUpdate(); }),
        p.OnLateUpdate.Add([this] { RunLateUpdate(); }),
        p.OnWillRenderCanvases.Add([this] { OnWillRenderCanvases.Invoke(); }),
        p.OnRender.Add([this] { OnRender.Invoke(); }),
        p.OnEndOfFrame.Add([this] { RunEndOfFrame(); }),
    };
}

void Scene::Unhook() {
    // After an Unhook the list is empty, so a second call without a Hook between them does
    // nothing.
    if (hooks_.size() != 5) return;
    auto& p = Player::Instance();
    p.OnUpdate.Remove(hooks_[0]);
    p.OnLateUpdate.Remove(hooks_[1]);
    p.OnWillRenderCanvases.Remove(hooks_[2]);
    p.OnRender.Remove(hooks_[3]);
    p.OnEndOfFrame.Remove(hooks_[4]);
    hooks_.clear();
}

// Logs what a hook throws instead of passing it on, so one failing component does not stop the
// others. Callers also count on getting control back: RunStarted, for one, must reach the line
// that lowers iterating_.
template <class Fn>
void Scene::CallHook(Component* c, Fn fn) {
    try {
        (c->*fn)();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// ---- frame phases

void Scene::RunUpdate() {
    try {
        // A throwing handler is logged here, and the frame still goes on to Start and Update.
        OnBeforeUpdate.Invoke();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    // Every pending Start runs before any Update, including those of
    // components that another Start enabled.
    while (!pendingStart_.empty()) {
        // The batch is moved out because a Start may enable components, and that appends to
        // pendingStart_. The outer loop then picks up the newcomers.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks below, so a component disabled before its Start can be
            // queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;
            // Set before the call: a Start that throws is not tried again, and a component that
            // turns itself off and on inside Start is not queued twice.
            c->started_ = true;
            CallHook(c, &Component::Start);
        }
    }
    RunStarted(&Component::Update);
}

void Scene::RunLateUpdate() { RunStarted(&Component::LateUpdate); }

// Walks by index up to the length at entry, since a hook may append to live_ and move its storage.
// While iterating_ is above zero Compact does nothing, so slots stay put and a component disabled
// in mid-walk just leaves a null. Components still waiting for Start are passed over.
void Scene::RunStarted(void (Component::*hook)()) {
    // Components enabled during this loop wait for the next frame.
    ++iterating_;
    std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) CallHook(c, hook);
    }
    --iterating_;
    Compact();
}

void Scene::RunEndOfFrame() {
    // Destroying may ask for more (an OnDestroy destroying another object).
    while (!destroyQueue_.empty()) {
        // Requests made by the hooks below land in the emptied queue and are handled by the next
        // turn of the outer loop, still in this frame.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch) {
            // The handle is null when an earlier entry took this one along, as when a parent and
            // its child were both queued.
            if (Object* o = ref.Get()) DestroyNow(o);
        }
    }
    Compact();
}

// ---- enabled list

void Scene::AddLive(Component* c) {
    // The component remembers its index, so RemoveLive needs no search.
    c->liveSlot_ = static_cast<int>(live_.size());
    live_.push_back(c);
}

// Leaves a null in the slot instead of erasing, which keeps the other components' indexes valid
// and a running walk in step. A slot of -1 means not listed. The list is packed early once there
// are more than 64 holes and they fill over half of it: 65 holes in 129 slots qualify, 65 in 130
// do not.
void Scene::RemoveLive(Component* c) {
    if (c->liveSlot_ < 0) return;
    live_[static_cast<std::size_t>(c->liveSlot_)] = nullptr;
    c->liveSlot_ = -1;
    ++liveHoles_;
    // Between frames (tests, loading) keep the list from growing unbounded.
    if (liveHoles_ > 64 && static_cast<std::size_t>(liveHoles_) * 2 > live_.size()) Compact();
}

// Packs the list in place and keeps the enable order. The write index never passes the read index,
// so no unread entry is overwritten: [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
void Scene::Compact() {
    if (iterating_ > 0 || liveHoles_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < live_.size(); ++r) {
        if (Component* c = live_[r]) {
            c->liveSlot_ = static_cast<int>(w);
            live_[w++] = c;
        }
    }
    live_.resize(w);
    liveHoles_ = 0;
}

// ---- lifecycle

void Scene::ComponentAttached(Component* c) {
    // In an inactive hierarchy nothing runs yet; Activate wakes the component when its object
    // becomes active.
    if (!c->isTransform_ && c->gameObject_->activeInHierarchy_) ActivateComponent(c);
}

// Awake runs once, and also for a disabled component, because enabled_ is tested only after it.
// Going live, queueing Start and OnEnable need the component enabled as well.
void Scene::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->isTransform_ || c->destroying_ || !go->activeInHierarchy_) return;
    Ref<Component> self(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        CallHook(c, &Component::Awake);
        // Awake may have destroyed the component, so c must not be touched before the handle has
        // been tested.
        if (!self) return;
    }
    // Awake may also have disabled the component or deactivated its object, or already made it
    // live through a nested call, in which case OnEnable must not run twice.
    if (!c->enabled_ || c->live_ || c->destroying_ || !go->activeInHierarchy_) return;
    c->live_ = true;
    AddLive(c);
    // Start is queued at most once at a time, and no more once it has run; later enables bring
    // OnEnable alone.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.push_back(self);
    }
    CallHook(c, &Component::OnEnable);
}

// OnDisable goes just to components that are live, which pairs it with OnEnable. The flag and slot
// are cleared first, so a nested disable from the hook returns at once.
void Scene::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    RemoveLive(c);
    CallHook(c, &Component::OnDisable);
}

void Scene::SetComponentEnabled(Component* c, bool enabled) {
    if (c->enabled_ != enabled) SceneChanges::NoteStructure();
    c->enabled_ = enabled;
    // Under an inactive object the flag is merely stored; ActivateComponent reads it when the
    // object becomes active.
    if (!c->gameObject_->activeInHierarchy_) return;
    if (enabled) {
        ActivateComponent(c);
    } else {
        DisableComponent(c);
    }
}

// Works out the effective state from the parent's, the object's own flag and whether it is being
// destroyed; a root counts as having an active parent. When the result is unchanged the walk stops
// here, so a child switched off by its own flag keeps its subtree untouched when its parent turns
// on.
void Scene::RefreshActive(GameObject* go) {
    bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
    bool active = parentActive && go->activeSelf_ && !go->destroying_;
    if (active == go->activeInHierarchy_) return;
    SceneChanges::NoteStructure();
    if (active) {
        Activate(go);
    } else {
        Deactivate(go);
    }
}

// Parents before children, each component's Awake then OnEnable. A hook
// may deactivate or destroy what comes next, so every step checks again.
void Scene::Activate(GameObject* go) {
    // Must be set before the loops: ActivateComponent refuses components of an inactive object,
    // and the children read this flag through parent_.
    go->activeInHierarchy_ = true;
    for (auto& ref : SnapshotComponents(go)) {
        // If a hook switched the object off, the nested Deactivate has already dealt with its
        // components and children.
        if (!go->activeInHierarchy_) return;
        if (Component* c = ref.Get(); c && c->gameObject_ == go) ActivateComponent(c);
    }
    for (auto& ref : SnapshotChildren(go)) {
        if (!go->activeInHierarchy_) return;
        // A hook may have moved the child elsewhere; its activity then depends on the new parent.
        if (GameObject* child = ref.Get(); child && child->parent_ == go) RefreshActive(child);
    }
}

// The mirror of Activate: the flag drops first, then components, then children, and the walk ends
// early if a hook switches the object on again.
void Scene::Deactivate(GameObject* go) {
    go->activeInHierarchy_ = false;
    for (auto& ref : SnapshotComponents(go)) {
        if (go->activeInHierarchy_) return;
        if (Component* c = ref.Get(); c && c->gameObject_ == go) DisableComponent(c);
    }
    for (auto& ref : SnapshotChildren(go)) {
        if (go->activeInHierarchy_) return;
        if (GameObject* child = ref.Get(); child && child->parent_ == go) RefreshActive(child);
    }
}

// ---- destruction

void Scene::RequestDestroy(Object* object) {
    // The queued flag keeps repeated requests from adding a second entry. The object stays usable
    // until RunEndOfFrame reaches it.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyQueued_ || go->destroying_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->isTransform_) throw std::invalid_argument("a transform cannot be destroyed; destroy its object instead");
        if (c->destroyQueued_ || c->destroying_) return;
        c->destroyQueued_ = true;
    }
    destroyQueue_.emplace_back(object);
}

void Scene::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->isTransform_) throw std::invalid_argument("a transform cannot be destroyed; destroy its object instead");
        DestroyComponentNow(c);
    }
}

// Children first: every OnDisable of the tree, then every OnDestroy (only
// for components that were awoken), then the memory, all handles at once.
void Scene::DestroyObjectNow(GameObject* go) {
    if (go->destroying_) return;
    Ref<GameObject> self(go);
    std::vector<Ref<GameObject>> order;
    CollectPostOrder(go, order);
    // The whole tree is marked before the first hook, so a nested destroy of one of these objects
    // returns at once and RefreshActive cannot bring them back to active.
    for (auto& ref : order) ref->destroying_ = true;
    for (auto& ref : order) {
        GameObject* o = ref.Get();
        if (!o) continue;
        o->activeInHierarchy_ = false;
        for (auto& c : SnapshotComponents(o)) {
            if (Component* p = c.Get()) DisableComponent(p);
        }
    }
    for (auto& ref : order) {
        GameObject* o = ref.Get();
        if (!o) continue;
        for (auto& c : SnapshotComponents(o)) {
            Component* p = c.Get();
            if (!p || p->destroying_) continue;
            p->destroying_ = true;
            if (p->awoken_) CallHook(p, &Component::OnDestroy);
        }
    }
    // A hook may have destroyed an ancestor, which frees this object along with it; nothing is
    // left to detach then.
    if (!self) return;
    std::vector<Ref<GameObject>> all;
    // Collected afresh, because hooks may have added children since the first list was made.
    CollectPreOrder(go, all);
    for (auto& ref : all) {
        GameObject* o = ref.Get();
        o->MarkDestroyed();
        for (auto& c : o->components_) c->MarkDestroyed();
    }
    // Read now, since Detach clears parent_ and the reset frees go with all the children it owns.
    GameObject* parent = go->parent_;
    SceneChanges::NoteStructure();
    Detach(go).reset();
    if (parent && !parent->destroying_) NotifyChildrenChanged(parent);
}

void Scene::DestroyComponentNow(Component* c) {
    if (c->destroying_) return;
    // Marked first, so a destroy request made from OnDisable or OnDestroy does not start over.
    c->destroying_ = true;
    Ref<Component> self(c);
    DisableComponent(c);
    if (self && c->awoken_) CallHook(c, &Component::OnDestroy);
    if (!self) return;
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != c) continue;
        // Ownership leaves the list before the erase, so the component is still alive for
        // MarkDestroyed and is freed on return, when the list no longer holds it.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        c->gameObject_->ForgetTypes();
        SceneChanges::NoteStructure();
        owned->MarkDestroyed();
        return;
    }
}

// ---- hierarchy

std::vector<std::unique_ptr<GameObject>>& Scene::Siblings(GameObject* go) {
    return go->parent_ ? go->parent_->children_ : roots_;
}

// Hands ownership to the caller, who must store the result or the object is freed with its
// subtree. Throws when parent_ and the sibling lists disagree.
std::unique_ptr<GameObject> Scene::Detach(GameObject* go) {
    auto& siblings = Siblings(go);
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() != go) continue;
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        go->parent_ = nullptr;
        return owned;
    }
    throw std::logic_error("scene object " + go->Name() + " is not where its parent says");
}

// Moves ownership alone and appends as last sibling. Callers must rule out cycles, refresh
// activity and send the notifications.
void Scene::Reparent(GameObject* go, GameObject* parent) {
    SceneChanges::NoteStructure();
    auto owned = Detach(go);
    go->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
}

void Scene::NotifyChildrenChanged(GameObject* parent) {
    // Sibling order is drawing order.
    SceneChanges::NoteStructure();
    // Null stands for the root level, where no component is there to be told.
    if (!parent) return;
    for (auto& ref : SnapshotComponents(parent)) {
        if (Component* c = ref.Get(); c && c->live_) CallHook(c, &Component::OnTransformChildrenChanged);
    }
}

void Scene::NotifyParentChanged(GameObject* go) {
    // Descendants are told too, since their chain of ancestors changed with the moved object's.
    std::vector<Ref<GameObject>> all;
    CollectPreOrder(go, all);
    for (auto& ref : all) {
        GameObject* o = ref.Get();
        if (!o) continue;
        for (auto& c : SnapshotComponents(o)) {
            if (Component* p = c.Get(); p && p->live_) CallHook(p, &Component::OnTransformParentChanged);
        }
    }
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent, bool rectTransform) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    std::unique_ptr<Transform> transform;
    if (rectTransform) {
        transform = std::make_unique<RectTransform>();
        transform->typeName_ = &detail::TypeName<RectTransform>();
    } else {
        transform = std::make_unique<Transform>();
        transform->typeName_ = &detail::TypeName<Transform>();
    }
    transform->gameObject_ = go;
    transform->isTransform_ = true;
    // The transform goes in as component 0. The cloning loops depend on this and start at index 1.
    go->components_.push_back(std::move(transform));
    go->hasRect_ = rectTransform;
    SceneChanges::NoteStructure();
    GameObject* p = parent ? parent->GetGameObject() : nullptr;
    go->parent_ = p;
    (p ? p->children_ : roots_).push_back(std::move(owned));
    RefreshActive(go);
    NotifyChildrenChanged(p);
    return go;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        // A leading slash is optional: "/Root" leaves "Root" with an empty rest, and
        // Transform::Find answers an empty path with the root itself.
        if (path.front() == '/') path.remove_prefix(1);
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (auto& root : roots_) {
            if (root->Name() != first) continue;
            // A trailing slash, as in "Root/", matches nothing. Otherwise roots sharing a name are
            // tried in turn until one holds the rest of the path.
            if (slash != std::string_view::npos && rest.empty()) continue;
            if (Transform* t = root->GetTransform()->Find(rest)) return t->GetGameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* go) {
        if (go->Name() == nameOrPath) found = go;
        // Returning false ends the walk at the first match.
        return found == nullptr;
    });
    return found;
}

GameObject* Scene::CloneTree(const GameObject* original, GameObject* parent, CloneMap& map, bool suspended) {
    GameObject* go = CreateGameObject(original->Name(), parent ? parent->GetTransform() : nullptr,
                                      original->GetRectTransform() != nullptr);
    // Built inactive: no hook runs before the whole copy exists.
    go->activeSelf_ = suspended ? false : original->activeSelf_;
    // Takes the suspended root out of the active state before components are attached. Children
    // keep their own flag but stay inactive below it.
    RefreshActive(go);
    try {
        map.Add(original, go);
        map.Add(original->GetTransform(), go->GetTransform());
        go->GetTransform()->CopyPlacementFrom(*original->GetTransform());
        for (std::size_t i = 1; i < original->components_.size(); ++i) {
            const Component* c = original->components_[i].get();
            if (!c->clone_) {
                throw std::logic_error("component " + c->TypeName() + " of " + original->Name() + " cannot be cloned");
            }
            Component* copy = go->Attach(c->clone_(*c), c->typeName_, c->clone_);
            map.Add(c, copy);
        }
        for (auto& child : original->children_) CloneTree(child.get(), go, map, false);
    } catch (...) {
        // Nested calls just rethrow, as their objects already hang under the suspended root.
        if (suspended) DestroyObjectNow(go);  // the root takes its half-built children along
        throw;
    }
    return go;
}

GameObject* Scene::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                               CloneMap* map) {
    if (!original) throw std::invalid_argument("Instantiate needs an object to copy");
    CloneMap local;
    // A caller that passes its own map can look up afterwards which copy belongs to which
    // original.
    CloneMap& m = map ? *map : local;
    GameObject* root = nullptr;
    try {
        // Built as a root and moved afterwards, so copying an object under
        // itself does not copy the copy.
        root = CloneTree(original, nullptr, m, true);
        root->name_ += "(Clone)";
        std::vector<Ref<GameObject>> all;
        CollectPreOrder(root, all);
        for (auto& ref : all) {
            // Remapping waits for the full tree, because a component may refer to an object that
            // was copied after it.
            for (std::size_t i = 1; i < ref->components_.size(); ++i) ref->components_[i]->RemapReferences(m);
        }
        if (parent) {
            Reparent(root, parent->GetGameObject());
            NotifyChildrenChanged(parent->GetGameObject());
        }
        // Must follow the move, as the local placement is worked out against the new parent.
        if (worldPositionStays) root->GetTransform()->SetWorldMatrix(original->GetTransform()->LocalToWorldMatrix());
    } catch (...) {
        // When CloneTree itself throws, root is still null and the copy has already been destroyed
        // there.
        if (root) DestroyObjectNow(root);
        throw;
    }
    // The first hooks of the copy run here, and just if the original's own flag is on and the
    // parent is active.
    root->SetActive(original->activeSelf_);
    return root;
}

void Scene::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->GetGameObject();
    }
    if (!go) return;
    while (go->parent_) go = go->parent_;
    // The flag belongs on the root, since Load looks at roots alone.
    go->persistent_ = true;
}

void Scene::Load() {
    // Hooks may destroy other roots or create new ones during the loop. The handles cover the
    // former; roots created meanwhile are not in this list and stay.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : roots_) roots.emplace_back(r.get());
    for (auto& ref : roots) {
        if (GameObject* go = ref.Get(); go && !go->persistent_) DestroyObjectNow(go);
    }
}

void Scene::Reset() {
    // Hooks may create objects while they are destroyed; give up after a
    // while rather than loop for ever.
    for (int pass = 0; !roots_.empty(); ++pass) {
        // Passes 0 to 7 destroy with hooks; after that the remaining roots are freed without them.
        if (pass == 8) {
            Debug::LogError("Scene.Reset: objects keep being created while the scene is destroyed");
            roots_.clear();
            break;
        }
        std::vector<Ref<GameObject>> roots;
        for (auto& r : roots_) roots.emplace_back(r.get());
        for (auto& ref : roots) {
            if (GameObject* go = ref.Get()) DestroyObjectNow(go);
        }
    }
    live_.clear();
    liveHoles_ = 0;
    pendingStart_.clear();
    destroyQueue_.clear();
    Screen::Reset();
    // Dropping the old handles first keeps each phase from running twice when the player still
    // holds them.
    Unhook();
    Hook();
}

}  // namespace engine
