// Owners destroy what they own, last created first, and links between components are cleared
// by removal notices, within one owner and across owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace {

std::vector<std::string> GLog;

class TProbe : public TComponent {
 public:
  TProbe(TComponent* owner, std::string name) : TComponent(owner) { Name = std::move(name); }
  ~TProbe() override { GLog.push_back("destroy " + Name); }
  TComponent* Link = nullptr;
  std::vector<std::string> Heard;

 protected:
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    // A component is inserted while it is being constructed, before it has a name.
    Heard.push_back(op == opInsert ? std::string("insert") : "remove " + c->Name);
    if (op == opRemove && c == Link) Link = nullptr;
  }
};

TEST(Component, OwnerDestroysItsComponentsLastCreatedFirst) {
  GLog.clear();
  auto* owner = new TProbe(nullptr, "owner");
  new TProbe(owner, "a");
  auto* b = new TProbe(owner, "b");
  new TProbe(b, "b1");
  new TProbe(owner, "c");
  EXPECT_EQ(owner->ComponentCount(), 3);
  EXPECT_EQ(owner->Components(1), b);
  owner->Free();
  EXPECT_EQ(GLog, (std::vector<std::string>{"destroy owner", "destroy c", "destroy b", "destroy b1", "destroy a"}));
}

TEST(Component, SiblingsHearOfInsertionAndRemoval) {
  TProbe owner(nullptr, "owner");
  auto* a = new TProbe(&owner, "a");
  auto* b = new TProbe(&owner, "b");
  a->Link = b;
  b->Free();
  EXPECT_EQ(a->Link, nullptr);
  EXPECT_EQ(a->Heard, (std::vector<std::string>{"insert", "remove b"}));
  EXPECT_EQ(owner.Heard, (std::vector<std::string>{"insert", "insert", "remove b"}));
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Component, FreeNotificationClearsLinksAcrossOwners) {
  TProbe formA(nullptr, "formA");
  TProbe formB(nullptr, "formB");
  auto* user = new TProbe(&formA, "user");
  auto* shared = new TProbe(&formB, "shared");
  user->Link = shared;
  user->FreeNotification(shared);
  shared->Free();
  EXPECT_EQ(user->Link, nullptr);
  // Either side may go first: the other is told and must not be told again later.
  auto* other = new TProbe(&formB, "other");
  other->FreeNotification(user);
  user->Free();
  EXPECT_EQ(other->Heard.back(), "remove user");
}

TEST(Component, DesignComponentsLoadWithTheirOwner) {
  TProbe owner(nullptr, "owner");
  owner.BeginLoading();
  auto* part = new TProbe(&owner, "part");
  EXPECT_TRUE(part->ComponentState() & csLoading);
  part->Loaded();
  EXPECT_FALSE(part->ComponentState() & csLoading);
  EXPECT_FALSE(part->ComponentState() & csDesigning);
}

}  // namespace
