#pragma once
// The process-wide bus of text topics. A publish calls, at once and on the publisher's stack,
// every handler that was registered for the topic when the publish began (a snapshot): handlers
// added meanwhile wait for the next publish, handlers removed meanwhile are still called.
//
// Two guarantees go beyond a plain list of callbacks:
//  - a handler that throws is caught on its own, reported through GameLogger::LogError, and the
//    other handlers are still called; the publisher never sees the failure;
//  - a handler whose receiver has been destroyed (a component) or released (a shared object) is
//    skipped and dropped, so no call ever reaches a dead object, even when its owner forgot to
//    remove it.
//
// Every publish is recorded on the running engine's timeline as a "bus" event with the fields
// "topic" and "payload" (whether one was attached).
//
// Handler identity: a member handler equals another for the same receiver and member function;
// a function handler equals only copies of itself, so its owner keeps the handler it added and
// passes that one to RemoveObserver. Adding refuses an empty handler or one whose receiver is
// already gone, with an error line.
//
//   auto handler = Observer::CallBackObserver::Bind(*this, &InGameUI::UpdateGold);
//   Observer::Instance().AddObserver(ObserverKey::GoldKey, handler);
//   ...
//   Observer::Instance().RemoveObserver(ObserverKey::GoldKey, handler);

#include <any>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/handle.h"
#include "engine/kernel/object.h"
#include "game/core/plain_singleton.h"

class Observer : public PlainSingleton<Observer> {
public:
    // One handler: an operation taking the payload, bound to whatever keeps it alive.
    class CallBackObserver {
    public:
        using Payload = std::any;
        using Function = std::function<void(const Payload&)>;

        CallBackObserver() = default;

        // A member function of a scene object (component or game object); alive while the
        // object is.
        template <class Receiver, class Owner>
            requires std::derived_from<Receiver, Owner> && std::derived_from<Owner, engine::Object>
        static CallBackObserver Bind(Receiver& receiver, void (Owner::*method)(const Payload&)) {
            return CallBackObserver(
                std::make_shared<ObjectMember<Owner>>(engine::MakeHandle(static_cast<Owner&>(receiver)), method));
        }

        // A member function of a plain object held by a shared pointer; alive while any owner
        // keeps the object.
        template <class Receiver, class Owner>
            requires std::derived_from<Receiver, Owner>
        static CallBackObserver Bind(const std::shared_ptr<Receiver>& receiver, void (Owner::*method)(const Payload&)) {
            return CallBackObserver(std::make_shared<SharedMember<Owner>>(std::shared_ptr<Owner>(receiver), method));
        }

        // A function object with an identity of its own: copies of the result are equal to it,
        // and nothing else is. Always alive.
        static CallBackObserver FromFunction(Function function);

        // The same, alive only while `guard` (for example the component that owns the lambda)
        // is.
        template <class Guard>
            requires std::derived_from<Guard, engine::Object>
        static CallBackObserver FromFunction(Guard& guard, Function function) {
            return FromGuardedFunction(engine::MakeHandle(static_cast<engine::Object&>(guard)), std::move(function));
        }

        explicit operator bool() const { return static_cast<bool>(target_); }
        // False once the receiver is gone; an empty handler is never alive.
        bool alive() const { return target_ && target_->Alive(); }
        // Calls the operation when the receiver is alive; does nothing otherwise.
        void operator()(const Payload& payload) const {
            if (target_) target_->Invoke(payload);
        }

        friend bool operator==(const CallBackObserver& a, const CallBackObserver& b) {
            if (a.target_ == b.target_) return true;
            return a.target_ && b.target_ && a.target_->SameAs(*b.target_);
        }

    private:
        struct Target {
            virtual ~Target() = default;
            virtual bool Alive() const = 0;
            virtual void Invoke(const Payload& payload) const = 0;
            virtual bool SameAs(const Target& other) const = 0;
        };

        template <class Owner>
        struct ObjectMember final : Target {
            ObjectMember(engine::Handle<Owner> receiverHandle, void (Owner::*memberFunction)(const Payload&))
                : receiver(std::move(receiverHandle)), method(memberFunction) {}
            bool Alive() const override { return static_cast<bool>(receiver); }
            void Invoke(const Payload& payload) const override {
                if (Owner* object = receiver.get()) (object->*method)(payload);
            }
            bool SameAs(const Target& other) const override {
                const auto* that = dynamic_cast<const ObjectMember*>(&other);
                return that != nullptr && that->receiver == receiver && that->method == method;
            }
            engine::Handle<Owner> receiver;
            void (Owner::*method)(const Payload&);
        };

        template <class Owner>
        struct SharedMember final : Target {
            SharedMember(const std::shared_ptr<Owner>& receiverObject, void (Owner::*memberFunction)(const Payload&))
                : receiver(receiverObject), method(memberFunction) {}
            bool Alive() const override { return !receiver.expired(); }
            void Invoke(const Payload& payload) const override {
                // Held for the call, so a handler may drop the last other owner safely.
                if (const std::shared_ptr<Owner> object = receiver.lock()) (object.get()->*method)(payload);
            }
            bool SameAs(const Target& other) const override {
                const auto* that = dynamic_cast<const SharedMember*>(&other);
                return that != nullptr && !that->receiver.owner_before(receiver) &&
                       !receiver.owner_before(that->receiver) && that->method == method;
            }
            std::weak_ptr<Owner> receiver;
            void (Owner::*method)(const Payload&);
        };

        struct FunctionTarget;

        static CallBackObserver FromGuardedFunction(engine::Handle<engine::Object> guard, Function function);
        explicit CallBackObserver(std::shared_ptr<const Target> target) : target_(std::move(target)) {}

        std::shared_ptr<const Target> target_;
    };

    Observer() = default;

    // Registers `callbackObserver` for `topicName`; a handler equal to one already there changes
    // nothing. An empty or dead handler is refused with an error line.
    void AddObserver(std::string_view topicName, const CallBackObserver& callbackObserver);
    // Removes the registered handler equal to `callbackObserver`, if any.
    void RemoveObserver(std::string_view topicName, const CallBackObserver& callbackObserver);
    // Delivers `data` to the topic's handlers; Notify(topic) delivers an empty payload.
    void Notify(std::string_view topicName, const std::any& data);
    void Notify(std::string_view topicName);

    // Handlers registered for the topic, dead ones not yet dropped included; 0 for a topic
    // nobody used. For diagnostics.
    std::size_t CountObservers(std::string_view topicName) const;

private:
    using HandlerSet = std::vector<CallBackObserver>;
    // A delivery holds the set it started with; a change while one runs copies the set first,
    // so taking the snapshot costs no copy at all.
    using SharedHandlerSet = std::shared_ptr<HandlerSet>;

    SharedHandlerSet& CreateListObserverForTopic(std::string_view topicName);
    static HandlerSet& Writable(SharedHandlerSet& set);
    static void DropDeadHandlers(SharedHandlerSet& set);

    std::map<std::string, SharedHandlerSet, std::less<>> dictObserver;
};
