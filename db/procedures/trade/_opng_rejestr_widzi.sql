CREATE OR REPLACE FUNCTION _opng_rejestr_widzi(p_osoba VARCHAR(38), p_ugrp VARCHAR(38))
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- Whether the person sees a document of the user group in the operations
  -- register: an administrator every document, another person those of the
  -- groups he belongs to. 0 without a person.
BEGIN
  IF p_osoba IS NULL OR p_osoba = '' THEN
    RETURN 0;
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = p_osoba AND Administrator <> 0)
     OR EXISTS (SELECT 1 FROM @AUTH@.grupy_osob WHERE grupaGUID = p_ugrp AND osobaGUID = p_osoba) THEN
    RETURN 1;
  END IF;
  RETURN 0;
END
