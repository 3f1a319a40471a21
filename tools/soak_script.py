#!/usr/bin/env python3
"""Writes the soak's --script: level 1 played in rounds of varied input, FRAMES frames long.

Each round walks and looks about, runs, jumps, picks up and throws what is in reach, opens
and closes every window, switches the control type both ways, shows an ad and closes it,
and every other round restarts the level. Only handlers and steps that exist in every
state of a level are used, so no step fails whatever the player ran into.
"""
import json
import sys

ROUND = 1200


def round_steps(start, index):
    s = []

    def at(offset, **step):
        s.append({"frame": start + offset, **step})

    at(0, axis="Vertical", value=1.0)
    for k in range(0, 300, 15):
        at(10 + k, look=[(index * 7 + k) % 41 - 20, (k % 9) - 4])
    at(100, axis="Horizontal", value=-0.6)
    at(120, invoke="FirstPersonController.RunButtonDown")
    at(240, invoke="FirstPersonController.RunButtonUp")
    at(250, button="Jump")
    at(300, axis="Horizontal", value=0.0)
    at(320, invoke="FirstPersonController.PickUpItem")
    at(330, invoke="FirstPersonController.DropButtonDown")
    at(370, invoke="FirstPersonController.DropButtonUp")
    at(380, axis="Vertical", value=-1.0)
    at(440, axis="Vertical", value=0.0)
    for n, (open_, close) in enumerate([("OpenOptionsWindow", "CloseOptionsWindow"),
                                        ("OpenHelpWindow", "CloseHelpWindow"),
                                        ("OpenCurrentTasksWindow", "CloseTasks")]):
        at(460 + 40 * n, invoke="UIControls." + open_)
        at(480 + 40 * n, invoke="UIControls." + close)
    at(600, invoke="ControlTypeScript.ChooseJoystContr")
    at(700, axis="Vertical", value=1.0)
    at(760, axis="Vertical", value=0.0)
    at(800, invoke="ControlTypeScript.ChooseSwContr")
    at(900, invoke="ADManager.ShowSimpleAd")
    at(910, tap="AdCloseButton")
    at(1000, invoke="ADManager.ShowRewardedVideo")
    if index % 2 == 1:
        at(1150, invoke="UIControls.RestartGame")
    return s


def main():
    frames = int(sys.argv[1])
    steps = []
    # The level starts at frame 0; the first round waits for it to settle.
    for index, start in enumerate(range(60, frames - ROUND, ROUND)):
        steps += round_steps(start, index)
    json.dump(steps, sys.stdout, indent=0)


if __name__ == "__main__":
    main()
