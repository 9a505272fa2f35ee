/*
 * Builds small object trees and checks what creating, reordering, searching, reparenting, loading,
 * cloning and removing do to them. GameObject::Create and CreateUI put new objects into the shared
 * Scene, as a root or under a given transform, and the checks read the tree back through the
 * transforms, the scene or component lookups. Several tests compare the whole root list, so they
 * rely on starting with an empty scene. World placements are compared through ExpectNear because
 * rotation and scaling leave rounding errors, while names, pointers and counts must match exactly.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class HierarchyTest : public qmtest::PlayerTest {};

std::vector<std::string> ChildNames(const GameObject* go) {
    std::vector<std::string> out;
    for (int i = 0; i < go->ChildCount(); ++i) out.push_back(go->GetChild(i)->Name());
    return out;
}

// The tolerance is absolute, 0.001 per axis. The label is printed on failure, which tells apart
// the rows of a table-driven test that share one line of code.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(HierarchyTest, SiblingOrderCanBeRearranged) {
    auto* p = GameObject::Create("P");
    for (const char* n : {"A", "B", "C", "D"}) GameObject::Create(n, p->GetTransform());
    auto* a = p->GetChild(0)->GetTransform();
    // The index counts positions after the move: A leaves slot 0, the others close up, and A lands
    // at 2, giving B, C, A, D. Counting before the removal would have put it between B and C.
    a->SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"B", "C", "A", "D"}));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    p->GetChild(3)->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"D", "B", "C", "A"}));
    p->GetChild(1)->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"D", "C", "A", "B"}));
    a->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(a->GetSiblingIndex(), 3);
    // Reading is strict where moving is lenient: an index past the end is clamped by
    // SetSiblingIndex but makes GetChild throw. With four children, 4 is the first bad index.
    EXPECT_THROW(p->GetChild(4), std::out_of_range);

    auto* second = GameObject::Create("Second");
    second->GetTransform()->SetAsFirstSibling();
    // Roots have a sibling order too, although they have no parent transform to hold it. P was
    // created first, yet Second now leads the list.
    EXPECT_EQ(Scene::Instance().RootObjects().front(), second);
}

TEST_F(HierarchyTest, FindByPathAndNameIncludesInactiveObjects) {
    auto* root = GameObject::Create("Root");
    auto* panel = GameObject::Create("Panel", root->GetTransform());
    panel->SetActive(false);
    // Leaf is active itself but sits under an inactive Panel, so it is inactive in the hierarchy.
    // The lookups below depend on that difference.
    auto* leaf = GameObject::Create("Leaf", panel->GetTransform());
    // A first "Panel" without the leaf: the path still finds the second.
    auto* decoy = GameObject::Create("Box", root->GetTransform());
    GameObject::Create("Leaf2", decoy->GetTransform());
    auto* box = GameObject::Create("Box", root->GetTransform());
    auto* deep = GameObject::Create("Deep", box->GetTransform());

    Transform* r = root->GetTransform();
    EXPECT_EQ(r->Find("Panel/Leaf"), leaf->GetTransform());
    // Two children are called Box and only the second holds Deep. The search must go on to the
    // next match when a path fails further down, not give up at the first Box.
    EXPECT_EQ(r->Find("Box/Deep"), deep->GetTransform());
    EXPECT_EQ(r->Find(""), r);
    EXPECT_EQ(r->Find("Panel/Missing"), nullptr);
    // An empty path means the transform itself, but an empty segment inside a path matches no
    // child, so a doubled slash finds nothing.
    EXPECT_EQ(r->Find("Panel//Leaf"), nullptr);
    EXPECT_EQ(r->Find("Leaf"), nullptr) << "paths name direct children";
    EXPECT_EQ(r->FindDeep("Leaf"), leaf->GetTransform());

    auto& scene = Scene::Instance();
    EXPECT_EQ(scene.Find("Leaf"), leaf);
    EXPECT_EQ(scene.Find("Root/Panel/Leaf"), leaf);
    // A leading slash is accepted and the path starts at a root. Scene lookups also take a bare
    // name at any depth, as "Leaf" shows two levels down.
    EXPECT_EQ(scene.Find("/Root/Box/Deep"), deep);
    EXPECT_EQ(scene.Find("Nowhere"), nullptr);

    struct Marker : Component {};
    leaf->AddComponent<Marker>();
    // Component searches skip inactive objects unless passed true, unlike the searches by name and
    // path above, which find Leaf either way.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    // The upward search starts at the object itself, so Leaf's own transform is returned and not
    // that of Panel.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(true), leaf->GetTransform());
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 1u);
}

// SetParent keeps the world placement by default and the local values when its second argument is
// false. Each row does both moves in turn. For "stretched", world (7, -2, 1) becomes local ((7 -
// 1) / 2, (-2 - 1) / 0.5, 1) = (3, -6, 1), which leads back to the same world point.
TEST_F(HierarchyTest, SetParentKeepsWorldPlacementOrLocalValues) {
    struct Case {
        const char* name;
        Vector3 parentPosition, parentEuler, parentScale;
        bool conformal;  // a turned child under a stretched parent is skewed: only its position survives
    };
    const Case cases[] = {
        {"moved", {10, 20, 0}, {0, 0, 0}, {1, 1, 1}, true},
        {"turned", {-5, 3, 0}, {0, 0, 90}, {1, 1, 1}, true},
        {"scaled and turned", {100, -40, 2}, {0, 0, 30}, {2, 2, 2}, true},
        {"stretched", {1, 1, 0}, {0, 0, 0}, {2, 0.5f, 1}, false},
    };
    for (const auto& c : cases) {
        auto* parent = GameObject::Create("Parent");
        parent->GetTransform()->SetLocalPosition(c.parentPosition);
        parent->GetTransform()->SetLocalEulerAngles(c.parentEuler);
        parent->GetTransform()->SetLocalScale(c.parentScale);
        auto* child = GameObject::Create("Child");
        Transform* t = child->GetTransform();
        t->SetLocalPosition({7, -2, 1});
        t->SetLocalEulerAngles({0, 0, 15});

        Vector3 worldBefore = t->Position();
        // A second point away from the pivot also catches a wrong rotation or scale, which the
        // position alone would not show.
        Vector3 probe = t->TransformPoint({1, 1, 0});
        t->SetParent(parent->GetTransform());
        EXPECT_EQ(t->Parent(), parent->GetTransform());
        ExpectNear(t->Position(), worldBefore, c.name);
        if (c.conformal) {
            ExpectNear(t->TransformPoint({1, 1, 0}), probe, c.name);
            EXPECT_NEAR(t->EulerAngles().z, 15.0f, 1e-3f) << c.name;
        }

        Vector3 local = t->LocalPosition();
        // The local values now stay and the world placement changes. In the "moved" row the child
        // keeps local (-3, -22, 1) as a root, though it stood at (7, -2, 1) in the world before.
        t->SetParent(nullptr, false);
        ExpectNear(t->LocalPosition(), local, c.name);
        EXPECT_EQ(t->Parent(), nullptr);
        // The child is a root again by now, so destroying the parent does not take it along and
        // the next call still has a live object.
        Object::DestroyImmediate(parent);
        Object::DestroyImmediate(child);
    }

    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->GetTransform());
    // B is below A, so this move would close a loop and cut both off from the roots. An object as
    // its own parent is the shortest such loop.
    EXPECT_THROW(a->GetTransform()->SetParent(b->GetTransform()), std::invalid_argument);
    EXPECT_THROW(a->GetTransform()->SetParent(a->GetTransform()), std::invalid_argument);
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDisables) {
    struct Counter : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* go = GameObject::Create("Go");
    auto* c = go->AddComponent<Counter>();
    go->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_FALSE(go->ActiveInHierarchy());
    // No SetActive call is made on Go itself; the move alone changes its state in the hierarchy,
    // and the hook runs within SetParent, without a frame step.
    EXPECT_EQ(c->disables, 1);
    go->GetTransform()->SetParent(nullptr);
    // The first enable came from AddComponent on the active object, the second from leaving the
    // hidden parent.
    EXPECT_EQ(c->enables, 2);
}

TEST_F(HierarchyTest, LoadKeepsOnlyPersistentRoots) {
    auto* kept = GameObject::Create("Kept");
    auto* keptChild = GameObject::Create("Child", kept->GetTransform());
    struct Marker : Component {};
    // Persistence belongs to the whole tree: marking a component on the child makes the root Kept
    // persistent, so the child is not torn from its parent.
    Scene::Instance().DontDestroyOnLoad(keptChild->AddComponent<Marker>());
    // The Ref is needed here because it compares equal to nullptr once its object is destroyed. A
    // raw pointer would keep its old address and dangle.
    Ref<GameObject> gone = GameObject::Create("Gone");
    Scene::Instance().Load();
    EXPECT_EQ(gone, nullptr);
    EXPECT_TRUE(kept->IsPersistent());
    EXPECT_EQ(Scene::Instance().RootObjects(), std::vector<GameObject*>{kept});
}

// A view-like component referring to a child and to something outside.
struct Holder : Component {
    GameObject* child = nullptr;
    Ref<Transform> outside;
    // Minus one means Awake has not run; 0 would mean it ran before any child was attached.
    int awokenWithChildren = -1;
    void Awake() override { awokenWithChildren = GetGameObject()->ChildCount(); }
    // A raw pointer into the copied tree must be exchanged for its counterpart, or the clone would
    // go on pointing at the original's child. The reference in outside needs no mapping, since its
    // target is not part of the copy.
    void RemapReferences(const CloneMap& map) override { child = map.Remap(child); }
};

TEST_F(HierarchyTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    auto* outside = GameObject::Create("Outside");
    auto* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    auto* original = GameObject::CreateUI("Item");
    original->GetRectTransform()->SetAnchoredPosition({5, 6});
    original->GetRectTransform()->SetSizeDelta({30, 40});
    auto* child = GameObject::CreateUI("Label", original->GetTransform());
    child->SetActive(false);
    auto* h = original->AddComponent<Holder>();
    h->child = child;
    h->outside = outside->GetTransform();
    h->SetEnabled(false);

    auto* copy = Instantiate(original, parent->GetTransform());
    EXPECT_EQ(copy->Name(), "Item(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    // The remapped pointer must be the clone's own Label, while the outside reference below still
    // names the one shared object.
    EXPECT_EQ(ch->child, copy->GetChild(0));
    EXPECT_EQ(ch->outside, outside->GetTransform());
    EXPECT_FALSE(ch->Enabled());
    EXPECT_EQ(ch->awokenWithChildren, 1) << "hooks run once the whole copy exists";
    EXPECT_FALSE(copy->GetChild(0)->ActiveSelf());
    EXPECT_EQ(copy->GetRectTransform()->AnchoredPosition(), (Vector2{5, 6}));
    EXPECT_EQ(copy->GetRectTransform()->SizeDelta(), (Vector2{30, 40}));
    // The original's local (5, 6) is reused under a parent at x = 100, giving (105, 6). Passing
    // true below keeps the original's world position (5, 6) instead.
    ExpectNear(copy->GetTransform()->Position(), {105, 6, 0}, "local placement kept");

    auto* inWorld = Instantiate(original, parent->GetTransform(), true);
    ExpectNear(inWorld->GetTransform()->Position(), {5, 6, 0}, "world placement kept");

    // Cloning a component yields the copy's component; copying under itself
    // does not copy the copy.
    Holder* again = Instantiate(h, original->GetTransform());
    EXPECT_EQ(again->GetGameObject()->Parent(), original);
    // One child, the Label. Had the clone been attached under the original before its children
    // were gathered, it would have been counted as a second one.
    EXPECT_EQ(again->GetGameObject()->ChildCount(), 1);
}

struct Unique : Component {
    // Instantiate refuses a tree holding a component type with this set to false and throws before
    // leaving anything in the scene.
    static constexpr bool kCloneable = false;
};

TEST_F(HierarchyTest, InstantiateRefusesComponentsThatCannotBeCopied) {
    auto* original = GameObject::Create("Original");
    original->AddComponent<Unique>();
    EXPECT_THROW(Instantiate(original), std::logic_error);
    EXPECT_EQ(Scene::Instance().RootObjects(), std::vector<GameObject*>{original}) << "nothing half-built is left";
}

// Adding a RectTransform swaps out the existing Transform and takes over its local position,
// parent and children. A transform pointer taken earlier must therefore be fetched again. Adding
// it a second time returns the one already there.
TEST_F(HierarchyTest, RectTransformReplacesThePlainTransform) {
    auto* parent = GameObject::Create("P");
    auto* go = GameObject::Create("Go", parent->GetTransform());
    GameObject::Create("Kid", go->GetTransform());
    go->GetTransform()->SetLocalPosition({3, 4, 5});
    auto* rect = go->AddComponent<RectTransform>();
    EXPECT_EQ(go->GetTransform(), rect);
    EXPECT_EQ(go->AddComponent<RectTransform>(), rect);
    EXPECT_EQ(rect->LocalPosition(), (Vector3{3, 4, 5}));
    EXPECT_EQ(rect->Parent(), parent->GetTransform());
    EXPECT_EQ(rect->ChildCount(), 1);
}

// An interface that does not derive from Component, so lookups by it cannot rely on a plain
// downcast. The local Marker structs in the tests above are separate types.
struct Marker {
    virtual ~Marker() = default;
};
struct Marked : Component, Marker {};
struct Plain : Component {};

TEST_F(HierarchyTest, ComponentsFoundByTypeFollowEveryAddAndRemove) {
    auto* go = GameObject::Create("Go");
    EXPECT_EQ(go->GetComponent<Marked>(), nullptr);  // asked once: the empty list is kept
    auto* first = go->AddComponent<Marked>();
    go->AddComponent<Plain>();
    auto* second = go->AddComponent<Marked>();
    EXPECT_EQ(go->GetComponent<Marked>(), first);
    EXPECT_EQ(go->GetComponents<Marked>(), (std::vector<Marked*>{first, second}));
    const auto markers = go->ComponentsOfType<Marker>();  // an interface, as a cross-cast finds it
    ASSERT_EQ(markers.size(), 2u);
    // Marked has two bases, so its Marker part may lie at another address than the component
    // itself. The cast adjusts the pointer before the comparison, and ComponentAt gives the
    // component side of the same entry.
    EXPECT_EQ(markers[1], static_cast<Marker*>(second));
    EXPECT_EQ(markers.ComponentAt(1), second);
    Object::DestroyImmediate(first);
    // Removing the first match must promote the second at once, in lookups by class and by
    // interface alike.
    EXPECT_EQ(go->GetComponent<Marked>(), second);
    EXPECT_EQ(go->ComponentsOfType<Marker>().size(), 1u);
    EXPECT_EQ(go->GetComponent<RectTransform>(), nullptr);
    auto* rect = go->AddComponent<RectTransform>();
    EXPECT_EQ(go->GetComponent<Transform>(), rect) << "the transform replaced is no longer found";
    EXPECT_EQ(go->GetRectTransform(), rect);
}

TEST_F(HierarchyTest, PlacementsWorkedOutOnceFollowEveryChangeAbove) {
    // Matrices and rectangles are kept between changes: each change
    // anywhere above must still show below.
    auto* root = GameObject::CreateUI("Root");
    auto* mid = GameObject::CreateUI("Mid", root->GetTransform());
    auto* leaf = GameObject::CreateUI("Leaf", mid->GetTransform());
    root->GetRectTransform()->SetSizeDelta({400, 200});
    mid->GetRectTransform()->SetAnchorMin({0, 0});
    mid->GetRectTransform()->SetAnchorMax({1, 1});
    mid->GetRectTransform()->SetSizeDelta({0, 0});
    leaf->GetRectTransform()->SetAnchorMin({1, 1});
    leaf->GetRectTransform()->SetAnchorMax({1, 1});
    leaf->GetRectTransform()->SetSizeDelta({10, 10});
    ExpectNear(leaf->GetTransform()->Position(), {200, 100, 0}, "the leaf at the root's corner");
    // Mid's anchors span the whole parent and its size delta is zero, so it takes Root's 400 x
    // 200, centred on the pivot. Leaf hangs at Mid's upper right corner, half of that away: (200,
    // 100).
    EXPECT_EQ(mid->GetRectTransform()->GetRect(), (Rect{-200, -100, 400, 200}));
    // Only Root is changed here, and Leaf is read two levels below. A kept result in Mid or Leaf
    // that was not invalidated would still say 200.
    root->GetRectTransform()->SetSizeDelta({600, 200});
    ExpectNear(leaf->GetTransform()->Position(), {300, 100, 0}, "after the root grew");
    EXPECT_EQ(mid->GetRectTransform()->GetRect(), (Rect{-300, -100, 600, 200}));
    root->GetTransform()->SetLocalScale({2, 2, 1});
    ExpectNear(leaf->GetTransform()->Position(), {600, 200, 0}, "after the root was scaled");
    root->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    // A quarter turn takes (x, y) to (-y, x), so (600, 200) becomes (-200, 600).
    ExpectNear(leaf->GetTransform()->Position(), {-200, 600, 0}, "after the root turned");
    mid->GetTransform()->SetParent(nullptr, false);
    ExpectNear(leaf->GetTransform()->Position(), {0, 0, 0}, "after the middle left its parent");
    // Without a parent there is no area for the anchors to span, so the zero size delta leaves an
    // empty rectangle and both corner and centre fall on the origin.
    EXPECT_EQ(mid->GetRectTransform()->GetRect(), (Rect{0, 0, 0, 0}));
}

}  // namespace
