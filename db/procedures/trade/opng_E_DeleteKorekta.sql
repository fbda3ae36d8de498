CREATE OR REPLACE PROCEDURE opng_E_DeleteKorekta(p_a VARCHAR(250), p_guid VARCHAR(38), p_b VARCHAR(250),
                                                 p_c VARCHAR(250), p_d VARCHAR(250))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The deletion of a correction made on the edit copy (calculation
  -- version 3 or more) from the operations register: the register's rules
  -- of rights, posting, locks and attached notes, without the value
  -- checks (_opng_rejestr_usun). The other arguments are not used. Answers
  -- one row, MSG: 'OK' or the reason of the refusal.
BEGIN
  DECLARE v_msg VARCHAR(250);
  CALL _opng_rejestr_usun(p_guid, 1, v_msg);
  SELECT v_msg AS MSG;
END
