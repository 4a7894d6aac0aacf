// An event slot: empty, or one handler of a fixed signature.
//
//     button->OnClick.Bind(this, &FAbout::OkClicked);
//     button->OnClick = [this](TmyControl*) { Close(); };
#pragma once

#include <concepts>
#include <functional>
#include <utility>

template <class Signature>
class TmyEvent;

template <class Result, class... Args>
class TmyEvent<Result(Args...)> {
public:
    template <std::invocable<Args...> Handler>
    TmyEvent& operator=(Handler handler) requires(!std::same_as<Handler, TmyEvent>) {
        handler_ = std::move(handler);
        return *this;
    }

    template <class Receiver, std::invocable<Receiver*, Args...> Member>
    void Bind(Receiver* receiver, Member member) {
        handler_ = std::bind_front(member, receiver);
    }

    void Clear() { handler_ = nullptr; }
    explicit operator bool() const { return static_cast<bool>(handler_); }

    // An empty slot answers Result(). A copy of the handler runs, so it may clear the slot or delete its
    // owner.
    Result operator()(Args... args) const {
        const auto handler = handler_;
        return handler ? handler(std::forward<Args>(args)...) : Result();
    }

private:
    std::function<Result(Args...)> handler_;
};
