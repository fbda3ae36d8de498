-- The grouping wizard's views of its working rows (db/schema/1670): made
-- after the routines, since each calls _ng_e_session(). A session sees,
-- ticks and names only its own group; the program's role may change the
-- ticks and the head's texts, nothing else (_sys_program_grants).
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW t_xxpo_grp_n AS
  SELECT GUID, grp_TowrSymb, grp_TowrNazwa, grp_ilosc, grp_Jednostka
    FROM @AUTH@._xxpo_grp_n WHERE session_idn = _ng_e_session() WITH CHECK OPTION;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW t_xxpo_grp_p AS
  SELECT guid, checked, towrsymb, towrnazwa, Ilosc, JednostkaStr, vatStr, nrdokmag, data_wz, OK_idnvat, IS_BigBrother
    FROM @AUTH@._xxpo_grp_p WHERE session_idn = _ng_e_session() WITH CHECK OPTION;
