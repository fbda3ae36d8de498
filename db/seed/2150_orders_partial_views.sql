-- The partial realisation's working rows as the program sees them (the
-- table: db/schema/2150): made after the routines, since the view calls
-- _ng_e_session(). A session sees and changes only its own rows; the
-- program's role may change the choice and the quantity, nothing else
-- (_sys_program_grants). WartNet is the quantity at the line's net price
-- after its discount.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW oppo_m AS
  SELECT GUID, IdnOper, GUIDZM, lp, Tag, TowrSymb, TowrNazwa, Ilosc, ROUND(Ilosc * CenaNetZRab, 2) AS WartNet,
         info, info2, info3, info4
    FROM @AUTH@._oppo_m WHERE session_idn = _ng_e_session() WITH CHECK OPTION;
