CREATE OR REPLACE FUNCTION _opng_sesja_widzi(p_ugrp VARCHAR(38))
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- Whether this connection may see a document of the user group p_ugrp by
  -- the register's group rule: an account of the program's role as its
  -- session's person does (_opng_rejestr_widzi; without a logged session,
  -- none), a document that names no group as the documents' guard holds
  -- it (by the level alone); the owners' accounts every document.
BEGIN
  IF NOT _sys_program_account() OR (IFNULL(p_ugrp, '') = '' AND _sys_session_person() IS NOT NULL) THEN
    RETURN 1;
  END IF;
  RETURN _opng_rejestr_widzi(_sys_session_person(), p_ugrp);
END
