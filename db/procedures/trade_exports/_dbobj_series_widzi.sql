CREATE OR REPLACE FUNCTION _dbobj_series_widzi(p_maker VARCHAR(38), p_ugrp VARCHAR(38))
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- Whether the session's person works on a series row made by p_maker of
  -- a document of the user group p_ugrp: he sees the document in the
  -- operations register, and the row is his own or he holds the series
  -- right "Operacje_Generowanie_PDF" above 0 (colleagues with the right
  -- see, sign and send each other's series). 0 without a logged session.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  IF v_person IS NULL OR _opng_rejestr_widzi(v_person, p_ugrp) = 0 THEN
    RETURN 0;
  END IF;
  RETURN p_maker = v_person OR _sys_logon_level(v_person, 'Operacje_Generowanie_PDF') > 0;
END
