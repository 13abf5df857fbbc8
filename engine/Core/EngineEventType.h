#ifndef MIVOM_ENGINEEVENTTYPE_H
#define MIVOM_ENGINEEVENTTYPE_H

namespace mivom
{
    /// The numbers of the engine's own events, sent through EventObservable::notify.
    /// They share one number space with the window events (0 to 17), so they start at 120.
    /// 160 has two meanings, told apart by the observable it is sent on: a button's pointer
    /// entering it (on the button) and a cutscene to play (on the event manager).
    enum EngineEventType
    {
        GraphicMoved = 120,          ///< on a sprite; data: the offset, Vector2<float>*
        GraphicPositionSet = 121,    ///< on a graphic; data: the new position, Vector2<float>*
        GraphicScaleSet = 123,       ///< on a sprite; data: the scale, Vector2<float>*
        MapChanged = 130,            ///< on the map being left, sender the map manager; data: the new Map*
        CameraShakeRequested = 140,  ///< on the event manager; data: a CameraShake record
        FocusGained = 150,           ///< on a GUI element; data: the element
        FocusLost = 151,             ///< on a GUI element; data: the element
        ButtonPressed = 153,         ///< on a button; no data
        ButtonReleased = 154,
        ButtonReleasedEarly = 155,
        ButtonReleasedAfterHold = 156,
        ButtonHoverBegan = 157,
        ButtonHoverEnded = 158,
        ButtonPointerLeft = 159,
        ButtonPointerEntered = 160,  ///< on a button; no data
        PlayCutscene = 160,          ///< on the event manager; data: std::string* naming a cutscene file
        ControllerDisabled = 170,    ///< on the event manager; no data
        ControllerEnabled = 171,     ///< on the event manager; no data
        MapTransitionStarted = 180,  ///< on the map manager; data: two std::string (scene names)
        MapTransitionFinished = 181  ///< on the map manager; data: the same
    };
}

#endif
