CREATE OR REPLACE FUNCTION _opng_eksport_widzi(p_guid VARCHAR(38)) RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- Whether the caller's session person may hand the stored document p_guid
  -- to an outside system: the document exists, is not deleted, not a
  -- number's placeholder nor a draft of the edit copy, and lies in one of
  -- the person's user groups (an administrator sees all), as the operations
  -- register shows it. 0 without a logged session.
BEGIN
  RETURN IFNULL((SELECT _opng_rejestr_widzi(_sys_session_person(), o.ugrpGUID)
                   FROM @AUTH@.opng o
                  WHERE o.GUID = p_guid AND o.deleted = 0 AND o.tymczasowa < 2 AND o.nrdokfin <> 'LOCKED'
                  LIMIT 1), 0);
END
