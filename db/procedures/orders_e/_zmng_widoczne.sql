CREATE OR REPLACE FUNCTION _zmng_widoczne(p_ugrp VARCHAR(38))
  RETURNS TINYINT
  READS SQL DATA SQL SECURITY DEFINER
  -- Whether an order of the rights group p_ugrp is shown to the session's
  -- person: an administrator sees every order, anyone an order of no group,
  -- a member of the group its orders. 0 without a logged session.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  IF v_person IS NULL THEN
    RETURN 0;
  END IF;
  IF IFNULL(p_ugrp, '') = '' THEN
    RETURN 1;
  END IF;
  RETURN EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator = 1)
      OR EXISTS (SELECT 1 FROM @AUTH@.grupy_osob WHERE grupaGUID = p_ugrp AND osobaGUID = v_person);
END
